#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/game_settings.h"
#include "game/frontend/modes_info.h"

// The main menu: starts game modes and free roam, sets the volumes, opens links, quits, and
// unlocks the reward-gated mode. Its operations are bound to the menu's controls.
class MainMenu : public hc::Component {
 public:
  hc::Ref<hc::Slider> sfxVolume;
  hc::Ref<hc::Button> CargoModeImg;
  // Shows the coin balance.
  hc::Ref<hc::Text> totalCoinsText;
  std::vector<ModesInfo> Modes;
  // Loaded at start-up; the record's defaults stand in when the resource is missing. Its two
  // volumes then take the stored ones, so the toggles show what the player chose last.
  GameSettings settings;
  // What the menu shows of its state: the toggles' labels and the slider's value.
  hc::Ref<hc::Text> musicLabel;
  hc::Ref<hc::Text> soundLabel;
  hc::Ref<hc::Text> volumeValue;
  hc::Ref<hc::GameObject> settingsPanel;

  void Start() override;

  void PlayGame(int Mode);
  void PlayFreeMode();
  // Opens the shop, where coins buy heroes and accessories.
  void Shop();
  void sfxVolumeChange(float val);
  void musicVolumeChange(float val);
  void MusicToggle();
  void SoundToggle();
  void afterModeReward();
  void More(std::string URL);
  void CrossPromo(std::string URL);
  void PrivacyPolicy(std::string URL);
  void Rate();
  void Exit();
  void ButtonSound();
  void OpenSettings();

 private:
  void ShowState();
};

// Keeps the screen awake for the whole run.
class NeverSleep : public hc::Component {
 public:
  void Awake() override;
};
