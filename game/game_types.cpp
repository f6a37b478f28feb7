#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "game/frontend/game_music.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/scene_loading.h"
#include "game/mission/game_handler.h"
#include "game/mission/level_button.h"
#include "game/mission/objectives.h"
#include "game/frontend/play_sfx_on_click.h"
#include "game/frontend/play_sfx_on_enable.h"
#include "game/frontend/sound_manager.h"
#include "game/mission/level_manger.h"
#include "game/services/ad_placements.h"
#include "game/services/firebase_analytics.h"
#include "game/services/firebase_event.h"
#include "game/services/initialize_firebase.h"
#include "game/services/integration_timed_rewards.h"
#include "game/mission/watch_ad_to_unlock.h"
#include "game/shop/save_load_data.h"
#include "game/shop/shop_data_field.h"
#include "game/shop/shop_ui.h"
#include "engine/anim/anim_types.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material_codec.h"
#include "engine/render/render_types.h"
#include "game/vehicles/aircraft.h"
#include "game/vehicles/cam_target.h"
#include "game/vehicles/car_camera.h"
#include "game/vehicles/car_camera2.h"
#include "game/vehicles/car_colors.h"
#include "game/vehicles/car_model_control.h"
#include "game/vehicles/car_motor.h"
#include "game/vehicles/character_driver_controller.h"
#include "game/vehicles/collider_mesh_from_filter.h"
#include "game/vehicles/get_in_vehicle.h"
#include "game/vehicles/get_out_vehicle.h"
#include "game/vehicles/inside_vehicle.h"
#include "game/vehicles/paraglider.h"
#include "game/vehicles/physics_character_controller.h"
#include "game/vehicles/player_tracker.h"
#include "game/vehicles/player_vehicle_handler.h"
#include "game/vehicles/root_motion_off.h"
#include "kits/skidmarks/skidmark_types.h"

namespace {

void RegisterFrontendTypes() {
  using PlayByName = void (SoundManager::*)(std::string);
  hc::TypeBuilder<SoundManager>("SoundManager")
      .StaticField("m_Instance", &SoundManager::m_Instance)
      .Field("audioPlayer", &SoundManager::audioPlayer)
      .Op("PlaySoundFX", static_cast<PlayByName>(&SoundManager::PlaySoundFX))
      .Op("PauseMusic", &SoundManager::PauseMusic)
      .Op("ResumeMusic", &SoundManager::ResumeMusic)
      .Op("StopMusic", &SoundManager::StopMusic)
      .Op("GlobalVolumeChanged", &SoundManager::GlobalVolumeChanged)
      .Op("GlobalMusicVolumeChanged", &SoundManager::GlobalMusicVolumeChanged)
      .Op("GlobalSoundVolumeChanged", &SoundManager::GlobalSoundVolumeChanged)
      .Register();
  hc::TypeBuilder<MainMenu>("MainMenu")
      .Field("sfxVolume", &MainMenu::sfxVolume)
      .Field("CargoModeImg", &MainMenu::CargoModeImg)
      .Field("Modes", &MainMenu::Modes)
      .Field("settings", &MainMenu::settings)
      .Op("PlayGame", &MainMenu::PlayGame)
      .Op("PlayFreeMode", &MainMenu::PlayFreeMode)
      .Op("sfxVolumeChange", &MainMenu::sfxVolumeChange)
      .Op("musicVolumeChange", &MainMenu::musicVolumeChange)
      .Op("MusicToggle", &MainMenu::MusicToggle)
      .Op("SoundToggle", &MainMenu::SoundToggle)
      .Op("afterModeReward", &MainMenu::afterModeReward)
      .Op("More", &MainMenu::More)
      .Op("CrossPromo", &MainMenu::CrossPromo)
      .Op("PrivacyPolicy", &MainMenu::PrivacyPolicy)
      .Op("Rate", &MainMenu::Rate)
      .Op("Exit", &MainMenu::Exit)
      .Op("ButtonSound", &MainMenu::ButtonSound)
      .Register();
  hc::TypeBuilder<NeverSleep>("NeverSleep").Register();
  hc::TypeBuilder<loadingStart>("loadingStart")
      .Field("loadingBar", &loadingStart::loadingBar)
      .Field("fillBar", &loadingStart::fillBar)
      .Field("fillSpeed", &loadingStart::fillSpeed)
      .Field("isComplete", &loadingStart::isComplete)
      .Field("privacyPolicyUrl", &loadingStart::privacyPolicyUrl)
      .Op("PrivacyPolicyLink", &loadingStart::PrivacyPolicyLink)
      .Register();
  hc::TypeBuilder<Loading>("Loading")
      .Field("sceneName", &Loading::sceneName)
      .Field("imgLoadingFill", &Loading::imgLoadingFill)
      .Field("fillSpeed", &Loading::fillSpeed)
      .Register();
  hc::TypeBuilder<LoadingInScene>("LoadingInScene")
      .Field("LoadingCanvas", &LoadingInScene::LoadingCanvas)
      .Field("imgLoadingFill", &LoadingInScene::imgLoadingFill)
      .Field("fillSpeed", &LoadingInScene::fillSpeed)
      .Register();
  hc::TypeBuilder<GameMusic>("GameMusic")
      .Field("music", &GameMusic::music)
      .Field("volume", &GameMusic::volume)
      .Field("loop", &GameMusic::loop)
      .Field("persist", &GameMusic::persist)
      .Register();
  hc::TypeBuilder<PlaySfxOnEnable>("PlaySfxOnEnable")
      .Field("sfx", &PlaySfxOnEnable::sfx)
      .Field("delay", &PlaySfxOnEnable::delay)
      .Op("PlaySFX", &PlaySfxOnEnable::PlaySFX)
      .Register();
  hc::TypeBuilder<PlaySFX_OnClick>("PlaySFX_OnClick")
      .Field("sfx", &PlaySFX_OnClick::sfx)
      .Field("btn", &PlaySFX_OnClick::btn)
      .Op("OnClick", &PlaySFX_OnClick::OnClick)
      .Register();
}

void RegisterMissionTypes() {
  hc::TypeBuilder<LevelManger>("LevelManger")
      .StaticField("ins", &LevelManger::ins)
      .Field("Stars", &LevelManger::Stars)
      .Field("highScore", &LevelManger::highScore)
      .Field("Levels", &LevelManger::Levels)
      .Field("IsGameStartedFirstTime", &LevelManger::IsGameStartedFirstTime)
      .Field("currentLevel", &LevelManger::currentLevel)
      .Field("FileName", &LevelManger::FileName)
      .Field("TotalLevels", &LevelManger::TotalLevels)
      .Field("isFirst", &LevelManger::isFirst)
      .Field("parentFirst", &LevelManger::parentFirst)
      .Field("IconTemplate", &LevelManger::IconTemplate)
      .Field("zigzag", &LevelManger::zigzag)
      .Field("icons", &LevelManger::icons)
      .Field("icon", &LevelManger::icon)
      .Field("offset", &LevelManger::offset)
      .Op("ScrollPosition", &LevelManger::ScrollPosition)
      .Op("MainMenu", &LevelManger::MainMenu)
      .Op("InitializeLevel", &LevelManger::InitializeLevel)
      .Op("InitializeIcon", &LevelManger::InitializeIcon)
      .Op("InitializVariables", &LevelManger::InitializVariables)
      .Op("Load", &LevelManger::Load)
      .Op("Save", &LevelManger::Save)
      .Op("LevelCompleteWithoutSceneChange", &LevelManger::LevelCompleteWithoutSceneChange)
      .Op("LevelCompleted", &LevelManger::LevelCompleted)
      .Op("Completed", &LevelManger::Completed)
      .Op("CompletedOnvideo", &LevelManger::CompletedOnvideo)
      .Op("nextLevelbtn", &LevelManger::nextLevelbtn)
      .Op("Reset", &LevelManger::Reset)
      .Op("UnlockAllLevel", &LevelManger::UnlockAllLevel)
      .Register();
}

void RegisterGameHandler() {
  using G = GameHandler;
  hc::TypeBuilder<G>("GameHandler")
      .StaticField("ins", &G::ins)
      .StaticField("levelUpInProgress", &G::levelUpInProgress)
      .StaticField("levelFailInProgress", &G::levelFailInProgress)
      .Field("levels", &G::levels)
      .Field("player", &G::player)
      .Field("CanShowInstruction", &G::CanShowInstruction)
      .Field("Instruction", &G::Instruction)
      .Field("InstructionPanel", &G::InstructionPanel)
      .Field("VThirdPersonCamera", &G::VThirdPersonCamera)
      .Field("BannerAdObject", &G::BannerAdObject)
      .Field("canvasHUD", &G::canvasHUD)
      .Field("RewardPnl", &G::RewardPnl)
      .Field("WaypointCanvas", &G::WaypointCanvas)
      .Field("MainControls", &G::MainControls)
      .Field("GUICanvas", &G::GUICanvas)
      .Field("NextLevelBtn", &G::NextLevelBtn)
      .Field("eventGameStart", &G::eventGameStart)
      .Field("eventVehicleStart", &G::eventVehicleStart)
      .Field("eventPause", &G::eventPause)
      .Field("eventResume", &G::eventResume)
      .Field("eventFail", &G::eventFail)
      .Field("eventSuccess", &G::eventSuccess)
      .Field("txtLevelCompleteTotalCoins", &G::txtLevelCompleteTotalCoins)
      .Field("txtLevelFailTotalCoins", &G::txtLevelFailTotalCoins)
      .Field("timerIsRunning", &G::timerIsRunning)
      .Field("timeRemaining", &G::timeRemaining)
      .Field("timeText", &G::timeText)
      .Field("levelNo", &G::levelNo)
      .Field("playerId", &G::playerId)
      .Field("currentLevel", &G::currentLevel)
      .Field("levelScore", &G::levelScore)
      .Field("countLevelFail", &G::countLevelFail)
      .Field("currentWeapon", &G::currentWeapon)
      .Field("imgWeaponIcon", &G::imgWeaponIcon)
      .Field("spWeaponIcons", &G::spWeaponIcons)
      .Field("btnNextWeapon", &G::btnNextWeapon)
      .Field("flybtn", &G::flybtn)
      .Field("RewardGunObjects", &G::RewardGunObjects)
      .Field("playerCars", &G::playerCars)
      .Field("playerBikes", &G::playerBikes)
      .Field("itemManager", &G::itemManager)
      .Field("equippedItemChecker", &G::equippedItemChecker)
      .Field("rewardedAdType", &G::rewardedAdType)
      .Field("LevelIndex", &G::LevelIndex)
      .Op("InitLevel", &G::InitLevel)
      .Op("PlayerInit", &G::PlayerInit)
      .Op("Start_Instructions", &G::Start_Instructions)
      .Op("StartLevel", &G::StartLevel)
      .Op("OnGameStart", &G::OnGameStart)
      .Op("AfterTimeLine", &G::AfterTimeLine)
      .Op("LevelUP", &G::LevelUP)
      .Op("LevelFail", &G::LevelFail)
      .Op("ToggleCanvasHUD", &G::ToggleCanvasHUD)
      .Op("CalculateStats", &G::CalculateStats)
      .Op("onCoins2X", &G::onCoins2X)
      .Op("DoubleReward", &G::DoubleReward)
      .Op("WatchVideo", &G::WatchVideo)
      .Op("PlaySFX", &G::PlaySFX)
      .Op("Pause", &G::Pause)
      .Op("Resume", &G::Resume)
      .Op("Home", &G::Home)
      .Op("Restart", &G::Restart)
      .Op("Rate", &G::Rate)
      .Op("NextLevel", &G::NextLevel)
      .Op("onLevelSkip", &G::onLevelSkip)
      .Op("ConfirmKeepPlaying", &G::ConfirmKeepPlaying)
      .Op("CancelKeepPlaying", &G::CancelKeepPlaying)
      .Op("RewardedVideoAdCompleted", &G::RewardedVideoAdCompleted)
      .Op("WatchRewardedAd", &G::WatchRewardedAd)
      .Op("RotatingCamera", &G::RotatingCamera)
      .Op("DisplayTime", &G::DisplayTime)
      .Op("CarCollided", &G::CarCollided)
      .Op("LevelStartEvent", &G::LevelStartEvent)
      .Op("PrefAdd", &G::PrefAdd)
      .Op("LevelSelection", &G::LevelSelection)
      .Register();
}

void RegisterObjectiveTypes() {
  hc::TypeBuilder<LevelHandler>("LevelHandler")
      .StaticField("ins", &LevelHandler::ins)
      .Field("checkpoints", &LevelHandler::checkpoints)
      .Field("currentCheckPointIndex", &LevelHandler::currentCheckPointIndex)
      .Field("EnemiesAICharacterController", &LevelHandler::EnemiesAICharacterController)
      .Field("EnemieNumber", &LevelHandler::EnemieNumber)
      .Field("OnLevelEndEvent", &LevelHandler::OnLevelEndEvent)
      .Op("CheckEnemyStatus", &LevelHandler::CheckEnemyStatus)
      .Op("ProcessNextCheckpoint", &LevelHandler::ProcessNextCheckpoint)
      .Op("DeActivateCheckPoint", &LevelHandler::DeActivateCheckPoint)
      .Op("EndCutScene", &LevelHandler::EndCutScene)
      .Register();
  hc::TypeBuilder<Checkpoint>("Checkpoint")
      .Field("levelHandler", &Checkpoint::levelHandler)
      .Op("Triggered", &Checkpoint::Triggered)
      .Register();
  hc::TypeBuilder<MissionControlPlayer>("MissionControlPlayer").Register();
  hc::TypeBuilder<EndCutSceneManager>("EndCutSceneManager")
      .StaticField("Ins", &EndCutSceneManager::Ins)
      .Field("GangsterPlayer", &EndCutSceneManager::GangsterPlayer)
      .Register();
  hc::TypeBuilder<TimeLinePlayers>("TimeLinePlayers").Field("playerNumber", &TimeLinePlayers::playerNumber).Register();
}

void RegisterLevelButtonType() {
  hc::TypeBuilder<Levels>("Levels")
      .Field("Unlock", &Levels::Unlock)
      .Field("btn", &Levels::btn)
      .Field("LevelNo", &Levels::LevelNo)
      .Field("Stars", &Levels::Stars)
      .Field("CurrentLevel", &Levels::CurrentLevel)
      .Field("LockIcon", &Levels::LockIcon)
      .Op("InitializeLevel", &Levels::InitializeLevel)
      .Op("InitializeIcons", &Levels::InitializeIcons)
      .Op("Play", &Levels::Play)
      .Register();
}

void RegisterShopTypes() {
  using namespace ShopUpgradeSystem;
  hc::TypeBuilder<ShopUI>("ShopUI").Field("shopData", &ShopUI::shopData).Register();
  hc::TypeBuilder<SaveLoadData>("SaveLoadData")
      .Field("shopUI", &SaveLoadData::shopUI)
      .Op("Initialize", &SaveLoadData::Initialize)
      .Op("LoadData", &SaveLoadData::LoadData)
      .Op("SaveData", &SaveLoadData::SaveData)
      .Op("ClearData", &SaveLoadData::ClearData)
      .Register();
}

void RegisterServiceTypes() {
  hc::TypeBuilder<ShowBanner>("ShowBanner")
      .Field("onEnable", &ShowBanner::onEnable)
      .Field("bannerPosition", &ShowBanner::bannerPosition)
      .Field("bannerType", &ShowBanner::bannerType)
      .Op("ShowAd", &ShowBanner::ShowAd)
      .Op("HideAd", &ShowBanner::HideAd)
      .Register();
  hc::TypeBuilder<ShowMRecAd>("ShowMRecAd")
      .Field("onEnable", &ShowMRecAd::onEnable)
      .Field("bannerPosition", &ShowMRecAd::bannerPosition)
      .Op("ShowAd", &ShowMRecAd::ShowAd)
      .Op("HideAd", &ShowMRecAd::HideAd)
      .Register();
  hc::TypeBuilder<ShowInterstitialAd>("ShowInterstitialAd")
      .Field("onButtonClick", &ShowInterstitialAd::onButtonClick)
      .Field("onEnable", &ShowInterstitialAd::onEnable)
      .Op("ShowAd", &ShowInterstitialAd::ShowAd)
      .Register();
  hc::TypeBuilder<ShowRewardAd>("ShowRewardAd")
      .Field("onButtonClick", &ShowRewardAd::onButtonClick)
      .Field("AfterRewardAd", &ShowRewardAd::AfterRewardAd)
      .Op("ShowAd", &ShowRewardAd::ShowAd)
      .Register();
  hc::TypeBuilder<WatchAdToUnlock>("WatchAdToUnlock")
      .Field("btnWatchVideo", &WatchAdToUnlock::btnWatchVideo)
      .Field("Unlock", &WatchAdToUnlock::Unlock)
      .Op("CheckForWatchVideo", &WatchAdToUnlock::CheckForWatchVideo)
      .Register();
  hc::TypeBuilder<IntegrationTimedRewards>("IntegrationTimedRewards")
      .Op("OnClaimPrizeTimedRewards", &IntegrationTimedRewards::OnClaimPrizeTimedRewards)
      .Register();
  using LogByName = void (FirebaseAnalytics::*)(std::string);
  using LogTextLevel = void (FirebaseAnalytics::*)(std::string);
  hc::TypeBuilder<FirebaseAnalytics>("FirebaseAnalytics")
      .StaticField("Ins", &FirebaseAnalytics::Ins)
      .Op("LogEvent", static_cast<LogByName>(&FirebaseAnalytics::LogEvent))
      .Op("LogLevelStart", &FirebaseAnalytics::LogLevelStart)
      .Op("LogLevelModeSelection", &FirebaseAnalytics::LogLevelModeSelection)
      .Op("LogLevelComplete", static_cast<LogTextLevel>(&FirebaseAnalytics::LogLevelComplete))
      .Op("LogLevelFail", static_cast<LogTextLevel>(&FirebaseAnalytics::LogLevelFail))
      .Op("LogAdShowing", &FirebaseAnalytics::LogAdShowing)
      .Register();
  hc::TypeBuilder<InitializeFirebase>("InitializeFirebase").Register();
  hc::TypeBuilder<FirebaseEvent>("FirebaseEvent")
      .Field("onButtonClick", &FirebaseEvent::onButtonClick)
      .Field("eventName", &FirebaseEvent::eventName)
      .Op("CheckEvent", &FirebaseEvent::CheckEvent)
      .Register();
}


// The physics car, its flight model, cameras, driver rig and the character that drives it. The
// engine and kit types their fields refer to are registered first, so that scenes holding
// vehicles load wherever the game's types are registered.
void RegisterVehicleTypes() {
  hc::RegisterPhysicsTypes();
  hc::RegisterAnimTypes();
  hc::RegisterRenderTypes();
  hc::skidmarks::RegisterSkidmarkTypes();
  hc::TypeBuilder<CarMotor>("CarMotor")
      .Field("angularVelocity", &CarMotor::angularVelocity)
      .Field("centerOfMass", &CarMotor::centerOfMass)
      .Field("velocity", &CarMotor::velocity)
      .Field("RBVelocity", &CarMotor::RBVelocity)
      .Field("jumpDistance", &CarMotor::jumpDistance)
      .Field("wheelsUp", &CarMotor::wheelsUp)
      .Field("wheels", &CarMotor::wheels)
      .Field("body", &CarMotor::body)
      .Field("steerAngle", &CarMotor::steerAngle)
      .Field("currentTorque", &CarMotor::currentTorque)
      .Field("rampWheel", &CarMotor::rampWheel)
      .Field("ramps", &CarMotor::ramps)
      .Field("parked", &CarMotor::parked)
      .Field("hasDriver", &CarMotor::hasDriver)
      .Field("maxEngineTorque", &CarMotor::maxEngineTorque)
      .Register();
  hc::TypeBuilder<Aircraft>("Aircraft")
      .Field("m_MaxEnginePower", &Aircraft::m_MaxEnginePower)
      .Field("m_Lift", &Aircraft::m_Lift)
      .Field("m_ZeroLiftSpeed", &Aircraft::m_ZeroLiftSpeed)
      .Field("m_RollEffect", &Aircraft::m_RollEffect)
      .Field("m_PitchEffect", &Aircraft::m_PitchEffect)
      .Field("m_YawEffect", &Aircraft::m_YawEffect)
      .Field("m_BankedTurnEffect", &Aircraft::m_BankedTurnEffect)
      .Field("m_AerodynamicEffect", &Aircraft::m_AerodynamicEffect)
      .Field("m_AutoTurnPitch", &Aircraft::m_AutoTurnPitch)
      .Field("m_AutoRollLevel", &Aircraft::m_AutoRollLevel)
      .Field("m_AutoPitchLevel", &Aircraft::m_AutoPitchLevel)
      .Field("m_AirBrakesEffect", &Aircraft::m_AirBrakesEffect)
      .Field("m_ThrottleChangeSpeed", &Aircraft::m_ThrottleChangeSpeed)
      .Field("m_DragIncreaseFactor", &Aircraft::m_DragIncreaseFactor)
      .Field("Altitude", &Aircraft::Altitude)
      .Field("Throttle", &Aircraft::Throttle)
      .Field("AirBrakes", &Aircraft::AirBrakes)
      .Field("ForwardSpeed", &Aircraft::ForwardSpeed)
      .Field("EnginePower", &Aircraft::EnginePower)
      .Field("RollAngle", &Aircraft::RollAngle)
      .Field("PitchAngle", &Aircraft::PitchAngle)
      .Field("RollInput", &Aircraft::RollInput)
      .Field("PitchInput", &Aircraft::PitchInput)
      .Field("YawInput", &Aircraft::YawInput)
      .Field("ThrottleInput", &Aircraft::ThrottleInput)
      .Field("m_OriginalDrag", &Aircraft::m_OriginalDrag)
      .Field("m_OriginalAngularDrag", &Aircraft::m_OriginalAngularDrag)
      .Field("m_AeroFactor", &Aircraft::m_AeroFactor)
      .Field("m_Immobilized", &Aircraft::m_Immobilized)
      .Field("m_BankedTurnAmount", &Aircraft::m_BankedTurnAmount)
      .Field("m_Rigidbody", &Aircraft::m_Rigidbody)
      .Field("carMotor", &Aircraft::carMotor)
      .Field("launchVelocity", &Aircraft::launchVelocity)
      .Field("velocityDirection", &Aircraft::velocityDirection)
      .Field("maxSpeed", &Aircraft::maxSpeed)
      .Field("lastTime", &Aircraft::lastTime)
      .Property("MaxEnginePower", [](const Aircraft& a) { return a.MaxEnginePower(); })
      .Op("Immobilize", &Aircraft::Immobilize)
      .Op("Reset", &Aircraft::Reset)
      .Register();
  hc::TypeBuilder<CarCamera2>("CarCamera2")
      .Field("target", &CarCamera2::target)
      .Field("height", &CarCamera2::height)
      .Field("positionDamping", &CarCamera2::positionDamping)
      .Field("velocityDamping", &CarCamera2::velocityDamping)
      .Field("distance", &CarCamera2::distance)
      .Field("ignoreLayers", &CarCamera2::ignoreLayers)
      .Register();
  hc::TypeBuilder<CarCamera>("CarCamera")
      .Field("cameraHeight", &CarCamera::cameraHeight)
      .Field("cameraDistance", &CarCamera::cameraDistance)
      .Field("cameraTarget", &CarCamera::cameraTarget)
      .Field("targetOffset", &CarCamera::targetOffset)
      .Register();
  hc::TypeBuilder<CharacterDriverController>("CharacterDriverController")
      .Field("floorPlane", &CharacterDriverController::floorPlane)
      .Field("WeaponState", &CharacterDriverController::WeaponState)
      .Field("wasAttacking", &CharacterDriverController::wasAttacking)
      .Field("movementTargetPosition", &CharacterDriverController::movementTargetPosition)
      .Field("attackPos", &CharacterDriverController::attackPos)
      .Field("lookAtPos", &CharacterDriverController::lookAtPos)
      .Field("rightButtonDown", &CharacterDriverController::rightButtonDown)
      .Register();
  hc::TypeBuilder<CarModelControl>("CarModelControl")
      .Field("vehicleType", &CarModelControl::vehicleType)
      .Field("entryPoints", &CarModelControl::entryPoints)
      .Field("carMotor", &CarModelControl::carMotor)
      .Field("collider", &CarModelControl::collider)
      .Register();
  hc::TypeBuilder<CarColors>("CarColors")
      .Field("skinPlate", &CarColors::skinPlate)
      .Field("facePlate", &CarColors::facePlate)
      .Field("skinColors", &CarColors::skinColors)
      .Field("skinColorCurrentIndex", &CarColors::skinColorCurrentIndex)
      .Field("skinColorOldIndex", &CarColors::skinColorOldIndex)
      .Register();
  hc::TypeBuilder<PlayerVehicleHandler>("PlayerVehicleHandler")
      .Field("carPos", &PlayerVehicleHandler::carPos)
      .Field("bikePos", &PlayerVehicleHandler::bikePos)
      .Register();
  hc::TypeBuilder<ColliderMeshFromFilter>("ColliderMeshFromFilter")
      .Field("source", &ColliderMeshFromFilter::source)
      .Register();
  using PCC = PhysicsCharacterController;
  hc::TypeBuilder<PCC>("PhysicsCharacterController")
      .Field("physicsController", &PCC::physicsController)
      .Field("wasAttacking", &PCC::wasAttacking)
      .Field("stop", &PCC::stop)
      .Field("movementTargetPosition", &PCC::movementTargetPosition)
      .Field("attackPos", &PCC::attackPos)
      .Field("lookAtPos", &PCC::lookAtPos)
      .Field("cars", &PCC::cars)
      .Field("targetCar", &PCC::targetCar)
      .Field("usingCar", &PCC::usingCar)
      .Field("insideVehicle", &PCC::insideVehicle)
      .Field("entryPoint", &PCC::entryPoint)
      .Field("rightButtonDown", &PCC::rightButtonDown)
      .Register();
  hc::TypeBuilder<Paraglider>("Paraglider")
      .Field("paraglider", &Paraglider::paraglider)
      .Field("carMotor", &Paraglider::carMotor)
      .Register();
  hc::TypeBuilder<CamTarget>("CamTarget")
      .Field("target", &CamTarget::target)
      .Field("camSpeed", &CamTarget::camSpeed)
      .Field("lerpPos", &CamTarget::lerpPos)
      .Register();
  hc::TypeBuilder<PlayerTracker>("PlayerTracker")
      .Field("camTarget", &PlayerTracker::camTarget)
      .Field("playerController", &PlayerTracker::playerController)
      .Register();
  hc::BehaviourTypeBuilder<GetInVehicle>("GetInVehicle").Field("character", &GetInVehicle::character).Register();
  hc::BehaviourTypeBuilder<InsideVehicle>("InsideVehicle").Field("character", &InsideVehicle::character).Register();
  hc::BehaviourTypeBuilder<GetOutVehicle>("GetOutVehicle").Field("character", &GetOutVehicle::character).Register();
  hc::BehaviourTypeBuilder<RootMotionOff>("RootMotionOff")
      .Field("ColliderTestTime", &RootMotionOff::ColliderTestTime)
      .Register();
}
}  // namespace

void RegisterGameTypes() {
  RegisterServiceTypes();
  RegisterFrontendTypes();
  RegisterMissionTypes();
  RegisterLevelButtonType();
  RegisterGameHandler();
  RegisterObjectiveTypes();
  RegisterShopTypes();
  RegisterVehicleTypes();
}
