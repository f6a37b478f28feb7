/*
 * Describes the front end's components to the type registry: a name for each class, pointers to
 * its fields and the operations that can be called on it. Nothing is created or run here. Other
 * code then works on the components by these names; the controls help, for one, walks the
 * registered fields of live components in search of key bindings.
 */
#include "game/frontend/frontend_types.h"

#include "engine/core/type_registry.h"
#include "game/frontend/game_music.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/menu_return.h"
#include "game/frontend/pause_menu.h"
#include "game/frontend/play_sfx_on_click.h"
#include "game/frontend/play_sfx_on_enable.h"
#include "game/frontend/scene_loading.h"
#include "game/frontend/scene_music.h"
#include "game/frontend/settings_menu.h"
#include "game/frontend/sound_manager.h"

// The strings stand apart from the C++ identifiers, so renaming a member leaves its registered
// name as it was. They also reach the screen: the controls help turns type and field names into
// words, "PauseMenu" into "Pause menu", unless a group name replaces the type's.
void RegisterFrontendTypes() {
  using PlayByName = void (SoundManager::*)(std::string);
  // The cast picks the PlaySoundFX that takes a single std::string by value, whatever other
  // overloads the name has. The instance pointer belongs to the class and not to an object, hence
  // StaticField; the controls help passes static fields over.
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
  // Operations differ in their argument: PlayGame takes an int, the two volume changes a float,
  // the three link operations a string, the rest nothing. A `settings` value put in before Start
  // does not last, because Start loads the record over it. ShowState is private and stays out of
  // the list.
  hc::TypeBuilder<MainMenu>("MainMenu")
      .Field("sfxVolume", &MainMenu::sfxVolume)
      .Field("CargoModeImg", &MainMenu::CargoModeImg)
      .Field("totalCoinsText", &MainMenu::totalCoinsText)
      .Field("Modes", &MainMenu::Modes)
      .Field("settings", &MainMenu::settings)
      .Field("musicLabel", &MainMenu::musicLabel)
      .Field("soundLabel", &MainMenu::soundLabel)
      .Field("volumeValue", &MainMenu::volumeValue)
      .Field("settingsPanel", &MainMenu::settingsPanel)
      .Op("PlayGame", &MainMenu::PlayGame)
      .Op("PlayFreeMode", &MainMenu::PlayFreeMode)
      .Op("Shop", &MainMenu::Shop)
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
      .Op("OpenSettings", &MainMenu::OpenSettings)
      .Register();
  // Has neither fields nor operations to offer; its work is done in Awake.
  hc::TypeBuilder<NeverSleep>("NeverSleep").Register();
  // The registered name keeps the class's lower-case first letter, so a lookup by name has to
  // spell it that way.
  hc::TypeBuilder<loadingStart>("loadingStart")
      .Field("loadingBar", &loadingStart::loadingBar)
      .Field("fillBar", &loadingStart::fillBar)
      .Field("fillSpeed", &loadingStart::fillSpeed)
      .Field("isComplete", &loadingStart::isComplete)
      .Field("privacyPolicyUrl", &loadingStart::privacyPolicyUrl)
      .Op("PrivacyPolicyLink", &loadingStart::PrivacyPolicyLink)
      .Register();
  // Registers fields alone, so nothing can be called on it by name. The next type differs in
  // having a canvas in place of the scene name.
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
  // `paused` is reset by Start, so a value set earlier is lost. It also stays false while the help
  // is open over running play; that state sits in the private helpFromPlay_ and cannot be seen
  // here. In the controls help, pauseAltInput reads as "Pause alt": the "Input" ending is dropped
  // and the capital starts a new word.
  hc::TypeBuilder<PauseMenu>("PauseMenu")
      .Field("pausePanel", &PauseMenu::pausePanel)
      .Field("hud", &PauseMenu::hud)
      .Field("BannerAdObject", &PauseMenu::BannerAdObject)
      .Field("settingsPanel", &PauseMenu::settingsPanel)
      .Field("controlsPanel", &PauseMenu::controlsPanel)
      .Field("controlsText", &PauseMenu::controlsText)
      .Field("controlGroupNames", &PauseMenu::controlGroupNames)
      .Field("blockers", &PauseMenu::blockers)
      .Field("pauseInput", &PauseMenu::pauseInput)
      .Field("pauseAltInput", &PauseMenu::pauseAltInput)
      .Field("helpInput", &PauseMenu::helpInput)
      .Field("paused", &PauseMenu::paused)
      .Op("Pause", &PauseMenu::Pause)
      .Op("Resume", &PauseMenu::Resume)
      .Op("TogglePause", &PauseMenu::TogglePause)
      .Op("Restart", &PauseMenu::Restart)
      .Op("Home", &PauseMenu::Home)
      .Op("Settings", &PauseMenu::Settings)
      .Op("Controls", &PauseMenu::Controls)
      .Op("Back", &PauseMenu::Back)
      .Register();
  // While a SettingsMenu is live and enabled, the controls help reads each of these fields as
  // JSON, the lists and labels included, before it can tell which are bindings. Their getters
  // therefore have to work on a running component.
  hc::TypeBuilder<SettingsMenu>("SettingsMenu")
      .Field("masterVolume", &SettingsMenu::masterVolume)
      .Field("musicVolume", &SettingsMenu::musicVolume)
      .Field("effectsVolume", &SettingsMenu::effectsVolume)
      .Field("mouseSensitivity", &SettingsMenu::mouseSensitivity)
      .Field("masterValue", &SettingsMenu::masterValue)
      .Field("musicValue", &SettingsMenu::musicValue)
      .Field("effectsValue", &SettingsMenu::effectsValue)
      .Field("sensitivityValue", &SettingsMenu::sensitivityValue)
      .Field("invertLabel", &SettingsMenu::invertLabel)
      .Field("fullscreenLabel", &SettingsMenu::fullscreenLabel)
      .Field("instructionLabel", &SettingsMenu::instructionLabel)
      .Field("textSizeLabel", &SettingsMenu::textSizeLabel)
      .Field("keyList", &SettingsMenu::keyList)
      .Field("keyRowTemplate", &SettingsMenu::keyRowTemplate)
      .Field("keyStatus", &SettingsMenu::keyStatus)
      .Field("actions", &SettingsMenu::actions)
      .Field("rowsPerColumn", &SettingsMenu::rowsPerColumn)
      .Field("rowHeight", &SettingsMenu::rowHeight)
      .Field("columnWidth", &SettingsMenu::columnWidth)
      .Field("backInput", &SettingsMenu::backInput)
      .Field("waitingFor", &SettingsMenu::waitingFor)
      .Op("ToggleInvertY", &SettingsMenu::ToggleInvertY)
      .Op("ToggleFullscreen", &SettingsMenu::ToggleFullscreen)
      .Op("CycleInstructionTime", &SettingsMenu::CycleInstructionTime)
      .Op("CycleTextSize", &SettingsMenu::CycleTextSize)
      .Op("ResetKeys", &SettingsMenu::ResetKeys)
      .Op("Rebind", &SettingsMenu::Rebind)
      .Op("Close", &SettingsMenu::Close)
      .Register();
  hc::TypeBuilder<SceneMusic>("SceneMusic").Field("volume", &SceneMusic::volume).Register();
  // Back is the same method Update calls for `backInput`, so a control bound to it and the key
  // behave alike.
  hc::TypeBuilder<MenuReturn>("MenuReturn")
      .Field("backInput", &MenuReturn::backInput)
      .Op("Back", &MenuReturn::Back)
      .Register();
  // These are the four arguments of PlayMusic, in its order. Start reads them once, so later
  // changes do not reach the track already started.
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
