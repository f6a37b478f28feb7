/*
 * Drives the menu from stored preferences: Start copies them into `settings` and the slider, the
 * handlers write changes back, and ShowState redraws the labels. The two toggles also pass the new
 * volume to the sound manager so that it takes effect at once. The mode buttons leave their choice
 * in the preferences before asking for the next scene.
 */
#include "game/frontend/main_menu.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/app_services.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/core/global_prefs.h"
#include "game/frontend/player_settings.h"
#include "game/frontend/sound_manager.h"

namespace {
// A toggle does not remember the earlier level: 0.4 switched off and on again comes back as 0.7.
constexpr float kToggledOnVolume = 0.7f;
}

void MainMenu::Start() {
  // The time scale is global, so a value left by an earlier scene would otherwise hold here too.
  hc::Time::setTimeScale(1);
  PlayerSettings::ApplyControls();
  settings = hc::Resources::Load<GameSettings>("GameSettings", "GameSettings").value_or(GameSettings{});
  // The toggles start from what is stored, not from the record's defaults: a second visit of the
  // menu in one run shows and keeps the player's choice.
  settings.MusicVolume = GlobalPrefs::MusicVolume();
  settings.SFXVolume = GlobalPrefs::SoundVolume();
  GlobalPrefs::SelectedControls();
  if (sfxVolume) {
    // Set before the listener is added, so putting in the stored value does not run
    // sfxVolumeChange.
    sfxVolume->setValue(GlobalPrefs::GameVolume());
    // The listener holds a Ref and tests it, so a change arriving after the menu is gone does
    // nothing.
    hc::Ref<MainMenu> self(this);
    sfxVolume->onValueChanged.AddListener([self](float v) {
      if (self) self->sfxVolumeChange(v);
    });
  }
  if (totalCoinsText) totalCoinsText->text = std::to_string(GlobalPrefs::TotalCoins());
  // afterModeReward writes this 1, which keeps the button hidden on later visits.
  if (hc::Prefs::GetInt("ModeChecker", 0) == 1 && CargoModeImg) CargoModeImg->gameObject()->SetActive(false);
  ShowState();
}

void MainMenu::ShowState() {
  if (musicLabel) musicLabel->text = std::string("Music: ") + (settings.MusicVolume > 0 ? "on" : "off");
  if (soundLabel) soundLabel->text = std::string("Sound: ") + (settings.SFXVolume > 0 ? "on" : "off");
  // Rounds to the nearest percent: 0.296 shows as 30%, where plain truncation would give 29%.
  if (volumeValue) volumeValue->text = std::to_string(static_cast<int>(std::lround(GlobalPrefs::GameVolume() * 100))) + "%";
}

void MainMenu::OpenSettings() {
  ButtonSound();
  if (settingsPanel) settingsPanel->SetActive(true);
}

void MainMenu::PlayGame(int Mode) {
  // An index outside the list starts nothing; the click still sounds.
  if (Mode >= 0 && Mode < static_cast<int>(Modes.size())) {
    hc::Prefs::SetString("Mode", Modes[Mode].ModeName);
    hc::Prefs::SetInt("MaxLevels", Modes[Mode].MaxLevels);
    hc::SceneManager::LoadScene("3_LevelSelection");
  }
  ButtonSound();
}

void MainMenu::PlayFreeMode() {
  hc::Prefs::SetString("Mode", "6_FreeMode");
  hc::SceneManager::LoadScene("4_Loading");
  // Free mode goes round the level selection, so the level number is set here.
  GlobalPrefs::setLevelNo(1);
  ButtonSound();
}

void MainMenu::Shop() {
  hc::SceneManager::LoadScene("9_Shop");
  ButtonSound();
}

void MainMenu::sfxVolumeChange(float val) {
  hc::AudioListener::setVolume(val);
  // Must be stored before ShowState, which reads the percentage back from the preferences.
  GlobalPrefs::setGameVolume(val);
  ShowState();
}

void MainMenu::musicVolumeChange(float val) {
  hc::AudioListener::setVolume(val);
  GlobalPrefs::setMusicVolume(val);
}

void MainMenu::MusicToggle() {
  settings.MusicVolume = settings.MusicVolume == 0 ? kToggledOnVolume : 0;
  GlobalPrefs::setMusicVolume(settings.MusicVolume);
  // Heard at once, not only from the next start.
  SoundManager::Ins()->GlobalMusicVolumeChanged(settings.MusicVolume);
  ShowState();
  ButtonSound();
}

void MainMenu::SoundToggle() {
  settings.SFXVolume = settings.SFXVolume == 0 ? kToggledOnVolume : 0;
  GlobalPrefs::setSoundVolume(settings.SFXVolume);
  SoundManager::Ins()->GlobalSoundVolumeChanged(settings.SFXVolume);
  ShowState();
  // Played last, so the click comes after the manager has the new volume.
  ButtonSound();
}

void MainMenu::afterModeReward() {
  hc::Prefs::SetInt("ModeChecker", 1);
  if (CargoModeImg) CargoModeImg->gameObject()->SetActive(false);
}

void MainMenu::More(std::string URL) {
  ButtonSound();
  hc::OpenURL(URL);
}

void MainMenu::CrossPromo(std::string URL) {
  ButtonSound();
  hc::OpenURL(URL);
}

void MainMenu::PrivacyPolicy(std::string URL) {
  ButtonSound();
  hc::log::Info("privacy Button Clicked");
  hc::OpenURL(URL);
}

void MainMenu::Rate() {
  ButtonSound();
  // The market scheme opens the app's own store page on Android.
  hc::OpenURL("market://details?id=" + hc::ApplicationIdentifier());
}

void MainMenu::Exit() {
  ButtonSound();
  hc::RequestQuit();
}

void MainMenu::ButtonSound() { SoundManager::Ins()->PlaySoundFX("ButtonSound"); }

void NeverSleep::Awake() {
  hc::SetSleepTimeout(hc::SleepTimeout::NeverSleep);
  hc::DontDestroyOnLoad(gameObject());
}
