#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/frontend/controls_help.h"
#include "kits/character/generic_input.h"

// The pause screen of a gameplay scene. Escape, P or the pad's Start (or the HUD's pause
// button) stops game time at the mission pause's scale, hides the HUD and the banner, releases
// the pointer and shows the panel: resume, restart, settings, controls, home. F1 shows the
// controls of the scene at any time in play. While play runs the pointer is captured. The
// panels' buttons are found by name (Paused/Resume, Restart, Settings, Controls, Home;
// Controls/Back), so one panel template serves every scene.
class PauseMenu : public hc::Component {
 public:
  static constexpr float kPauseTimeScale = 0.001f;

  hc::Ref<hc::GameObject> pausePanel;
  hc::Ref<hc::GameObject> hud;
  // Hidden while paused, as the banner's owner: the medium rectangle shows instead.
  hc::Ref<hc::GameObject> BannerAdObject;
  hc::Ref<hc::GameObject> settingsPanel;
  hc::Ref<hc::GameObject> controlsPanel;
  hc::Ref<hc::Text> controlsText;
  std::vector<ControlGroupName> controlGroupNames;
  // While any of these shows (the result screens), the pause key does nothing.
  std::vector<hc::Ref<hc::GameObject>> blockers;
  hc::character::GenericInput pauseInput{"Escape", "", ""};
  hc::character::GenericInput pauseAltInput{"P", "", ""};
  hc::character::GenericInput helpInput{"F1", "", ""};
  bool paused = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Pause();
  void Resume();
  void TogglePause();
  void Restart();
  void Home();
  void Settings();
  void Controls();
  // From settings or controls back to the pause panel (or to play when help came from play).
  void Back();

 private:
  bool Blocked() const;
  bool AnyPanelShown() const;
  void ShowOnly(const hc::Ref<hc::GameObject>& panel);
  void Leave();
  bool helpFromPlay_ = false;
};
