#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

// Free roam's pause screen: Escape or the pause button stops game time and shows the panel over
// a hidden HUD; resume gives time back; home returns to the main menu.
class FreeRoam : public hc::Component {
 public:
  hc::Ref<hc::GameObject> pausePanel;
  hc::Ref<hc::GameObject> hud;
  bool paused = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Pause();
  void Resume();
  void Home();

 private:
  void Show(bool pausedNow);
};
