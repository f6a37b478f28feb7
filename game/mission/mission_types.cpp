/*
 * Enters the mission classes in the engine's type registry, pairing a text name with the address
 * of each listed member. RegisterMissionTypes is the entry point; the helpers in the unnamed
 * namespace run one or more builder chains, each ending in Register(). The chains pass on
 * addresses only and read no values from mission objects. The compiler checks the member pointers
 * but not the strings, so a misspelt name still builds: when a member is renamed, decide
 * separately whether its string should change too.
 */
#include "game/mission/mission_types.h"

#include "engine/core/type_registry.h"
#include "game/mission/game_handler.h"
#include "game/mission/level_button.h"
#include "game/mission/level_countdown.h"
#include "game/mission/level_manger.h"
#include "game/mission/objective_marker.h"
#include "game/mission/objectives.h"
#include "game/mission/watch_ad_to_unlock.h"
#include "game/mission/weapon_keys.h"

namespace {

// Lists public members only, because a private one such as `path_` or `BuildButtons` cannot be
// named from outside the class. `data` is left out as it is not scene data, and
// `LastLevelCompleted` is reached through C++ calls, not by a registered name.
void RegisterLevelStore() {
  // The operations are not interchangeable. `Load` replaces only `data`; `InitializVariables` is
  // what copies it into `Stars`, `Levels` and `highScore`, and `Save` copies those fields back
  // over `data`, so `Load` then `Save` writes the old field values. With the "Complete" pref at 4
  // and a level still locked, `LevelCompleted` unlocks level 5 and stars level 4, while
  // `LevelCompleteWithoutSceneChange` unlocks level 4 and stars level 3. `Completed` counts from
  // `currentLevel` instead of the pref.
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
      .Field("scrollRect", &LevelManger::scrollRect)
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

// `Levels` here is a class of its own, not the `LevelManger::Levels` list of unlocked flags
// registered above. The operation names differ by one letter as well: `InitializeIcons` here,
// `InitializeIcon` on the store.
void RegisterLevelButtons() {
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

// The alias `G` only shortens the member pointers; the registered name comes from the string, so
// renaming the alias changes nothing outside this function.
void RegisterGameHandler() {
  using G = GameHandler;
  // The three static fields hold one value shared by the whole class, while the others belong to
  // each instance. `playerId` is an index into `player`, and ObjectiveMarker checks its range
  // before using it. `currentLevel` refers to the level object whose children are searched for the
  // end point, unlike the field of the same name in LevelManger, which is a level number.
  hc::TypeBuilder<G>("GameHandler")
      .StaticField("ins", &G::ins)
      .StaticField("levelUpInProgress", &G::levelUpInProgress)
      .StaticField("levelFailInProgress", &G::levelFailInProgress)
      .Field("levels", &G::levels)
      .Field("player", &G::player)
      .Field("CanShowInstruction", &G::CanShowInstruction)
      .Field("instructionStays", &G::instructionStays)
      .Field("balanceLabels", &G::balanceLabels)
      .Field("txtFailReason", &G::txtFailReason)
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
      .Field("ModeCompleteLabel", &G::ModeCompleteLabel)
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
      .Field("levelEnded", &G::levelEnded)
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
      .Field("vehicleControls", &G::vehicleControls)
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
      .Op("HeroDefeated", &G::HeroDefeated)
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
      .Op("ChangeWeapon", &G::ChangeWeapon)
      .Op("SelectWeapon", &G::SelectWeapon)
      .Op("EquipMelee", &G::EquipMelee)
      .Op("EquipWeapon", &G::EquipWeapon)
      .Op("ChangetoRifle", &G::ChangetoRifle)
      .Op("ActiveWeaponsAgain", &G::ActiveWeaponsAgain)
      .Op("RewardForGunUnlock", &G::RewardForGunUnlock)
      .Op("GunUnLock", &G::GunUnLock)
      .Op("SwitchPlayerToCar", &G::SwitchPlayerToCar)
      .Op("SwitchPlayerToBike", &G::SwitchPlayerToBike)
      .Op("StartSitting", &G::StartSitting)
      .Op("EndCutScene", &G::EndCutScene)
      .Register();
  hc::TypeBuilder<WeaponKeys>("WeaponKeys")
      .Field("nextWeaponInput", &WeaponKeys::nextWeaponInput)
      .Field("weaponInputs", &WeaponKeys::weaponInputs)
      .Register();
}

void RegisterObjectiveTypes() {
  // `currentCheckPointIndex` counts from 0 into `checkpoints`, and ObjectiveMarker uses it only
  // while `AllCheckpointsPassed()` is false. With three checkpoints, index 1 shows as "Ring 2 of
  // 3".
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
  // Registered by name alone, with no fields or operations.
  hc::TypeBuilder<MissionControlPlayer>("MissionControlPlayer").Register();
  // The margins and `height` are inputs, while `shown` and `distance` are results that
  // `LateUpdate` overwrites whenever the marker is visible. Hiding the marker clears `shown` but
  // leaves the last `distance`. Keep `bottomMargin` no greater than 1 - `topMargin`, since both
  // bound one std::clamp: the defaults 0.1 and 0.2 give a height range of 0.1 to 0.8, but 0.6 and
  // 0.5 would reverse the bounds, which is undefined behaviour.
  hc::TypeBuilder<ObjectiveMarker>("ObjectiveMarker")
      .Field("marker", &ObjectiveMarker::marker)
      .Field("label", &ObjectiveMarker::label)
      .Field("sideMargin", &ObjectiveMarker::sideMargin)
      .Field("bottomMargin", &ObjectiveMarker::bottomMargin)
      .Field("topMargin", &ObjectiveMarker::topMargin)
      .Field("height", &ObjectiveMarker::height)
      .Field("shown", &ObjectiveMarker::shown)
      .Field("distance", &ObjectiveMarker::distance)
      .Register();
  // The static field is spelt `Ins` with a capital here, unlike `ins` on LevelManger, GameHandler
  // and LevelHandler.
  hc::TypeBuilder<EndCutSceneManager>("EndCutSceneManager")
      .StaticField("Ins", &EndCutSceneManager::Ins)
      .Field("GangsterPlayer", &EndCutSceneManager::GangsterPlayer)
      .Register();
  hc::TypeBuilder<LevelCountdown>("LevelCountdown").Field("seconds", &LevelCountdown::seconds).Register();
  hc::TypeBuilder<TimeLinePlayers>("TimeLinePlayers").Field("playerNumber", &TimeLinePlayers::playerNumber).Register();
}

}  // namespace

// The helpers have internal linkage, so other source files reach these registrations through this
// function. No flag remembers an earlier call, so calling it again runs every chain again. A new
// mission type needs its chain in one of the helpers or here.
void RegisterMissionTypes() {
  RegisterLevelStore();
  RegisterLevelButtons();
  RegisterGameHandler();
  RegisterObjectiveTypes();
  // `Unlock` is this class's own member, separate from `Levels::Unlock`; the same string can serve
  // both because each chain names its own type.
  hc::TypeBuilder<WatchAdToUnlock>("WatchAdToUnlock")
      .Field("btnWatchVideo", &WatchAdToUnlock::btnWatchVideo)
      .Field("Unlock", &WatchAdToUnlock::Unlock)
      .Op("CheckForWatchVideo", &WatchAdToUnlock::CheckForWatchVideo)
      .Register();
}
