/*
 * Runs the pause screen from two flags: `paused`, and helpFromPlay_ for help opened over running
 * play. Keys arrive through Update and button clicks through the listeners wired in Awake. Pause
 * and Resume are mirror images for time, HUD, banner and pointer, while Leave restores what would
 * outlast the scene. ShowOnly decides which panel is up and reads `paused` for the advertisement,
 * so the flag has to be set before it is called.
 */
#include "game/frontend/pause_menu.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/frontend/controls_help.h"
#include "game/frontend/player_settings.h"
#include "game/frontend/sound_manager.h"
#include "kits/ads/ads.h"

namespace {

constexpr int kMainMenuBuildIndex = 1;

void ButtonSound() { SoundManager::Ins()->PlaySoundFX("ButtonSound"); }

void SetActive(const hc::Ref<hc::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void PauseMenu::Awake() {
  PlayerSettings::ApplyControls();
  // The panels' buttons, by their names in the panels: the same panel serves every scene.
  hc::Ref<PauseMenu> self(this);
  // A missing panel, child or Button is passed over, so a panel may leave out buttons. The Ref in
  // the listener makes clicks after the menu's end do nothing.
  const auto wire = [&](const hc::Ref<hc::GameObject>& panel, const char* name, void (PauseMenu::*op)()) {
    hc::Transform* child = panel ? panel->transform()->Find(name) : nullptr;
    auto* button = child ? child->gameObject()->GetComponent<hc::Button>() : nullptr;
    if (!button) return;
    button->onClick.AddListener([self, op] {
      if (self) (self.get()->*op)();
    });
  };
  wire(pausePanel, "Resume", &PauseMenu::Resume);
  wire(pausePanel, "Restart", &PauseMenu::Restart);
  wire(pausePanel, "Settings", &PauseMenu::Settings);
  wire(pausePanel, "Controls", &PauseMenu::Controls);
  wire(pausePanel, "Home", &PauseMenu::Home);
  wire(controlsPanel, "Back", &PauseMenu::Back);
}

void PauseMenu::Start() {
  paused = false;
  ShowOnly({});
  hc::Input::Current().SetCursorLocked(true);
}

void PauseMenu::Update() {
  // A panel that closed itself (the settings' back button) returns to the pause panel.
  if (paused && !AnyPanelShown()) ShowOnly(pausePanel);
  // Help is handled before the pause keys and returns, so one frame never acts on both.
  if (helpInput.GetButtonDown() && !Blocked()) {
    if (controlsPanel && controlsPanel->activeSelf())
      Back();
    else
      Controls();
    return;
  }
  if (!pauseInput.GetButtonDown() && !pauseAltInput.GetButtonDown()) return;
  if (Blocked()) return;
  // Over running play the pause key closes the help instead of pausing.
  if (!paused && helpFromPlay_) {
    Back();
    return;
  }
  // From a sub-panel the key goes back one step: pressed twice in the settings, it first shows the
  // pause panel, then resumes.
  if (paused && ((settingsPanel && settingsPanel->activeSelf()) || (controlsPanel && controlsPanel->activeSelf())))
    Back();
  else
    TogglePause();
}

void PauseMenu::OnDestroy() {
  // Never leave the next scene frozen or the pointer captured in a menu.
  if (paused) hc::Time::setTimeScale(1);
  hc::Input::Current().SetCursorLocked(false);
}

bool PauseMenu::AnyPanelShown() const {
  for (const auto* each : {&pausePanel, &settingsPanel, &controlsPanel})
    if (*each && (*each)->activeSelf()) return true;
  return false;
}

bool PauseMenu::Blocked() const {
  for (const auto& blocker : blockers)
    if (blocker && blocker->activeInHierarchy()) return true;
  return false;
}

void PauseMenu::Pause() {
  if (paused) return;
  ButtonSound();
  paused = true;
  // If this stayed set through a pause, the first pause key after resuming would call Back instead
  // of pausing.
  helpFromPlay_ = false;
  SetActive(BannerAdObject, false);
  hc::Time::setTimeScale(kPauseTimeScale);
  SetActive(hud, false);
  ShowOnly(pausePanel);
  hc::Input::Current().SetCursorLocked(false);
}

void PauseMenu::Resume() {
  if (!paused) return;
  ButtonSound();
  paused = false;
  hc::Time::setTimeScale(1);
  // Has to be done here: `paused` is already false, so ShowOnly below leaves the advertisement
  // alone.
  hc::ads::Ads::Service().HideMediumRectangle();
  SetActive(BannerAdObject, true);
  SetActive(hud, true);
  ShowOnly({});
  hc::Input::Current().SetCursorLocked(true);
}

void PauseMenu::TogglePause() {
  if (paused)
    Resume();
  else
    Pause();
}

void PauseMenu::Restart() {
  ButtonSound();
  Leave();
  hc::SceneManager::LoadScene(hc::SceneManager::GetActiveScene()->buildIndex());
}

void PauseMenu::Home() {
  ButtonSound();
  Leave();
  hc::SceneManager::LoadScene(kMainMenuBuildIndex);
}

void PauseMenu::Settings() {
  ButtonSound();
  ShowOnly(settingsPanel);
}

void PauseMenu::Controls() {
  // Rebuilt at each opening, so keys remapped in the meantime show correctly.
  if (controlsText) controlsText->text = DescribeSceneControls(controlGroupNames);
  if (!paused) {
    // Help asked for in play: the scene stays running behind the list, the pointer is freed.
    helpFromPlay_ = true;
    hc::Input::Current().SetCursorLocked(false);
  }
  ShowOnly(controlsPanel);
}

void PauseMenu::Back() {
  if (helpFromPlay_ && !paused) {
    helpFromPlay_ = false;
    ShowOnly({});
    hc::Input::Current().SetCursorLocked(true);
    return;
  }
  // Outside a pause the empty reference hides all three panels.
  ShowOnly(paused ? pausePanel : hc::Ref<hc::GameObject>{});
}

void PauseMenu::ShowOnly(const hc::Ref<hc::GameObject>& panel) {
  for (const auto* each : {&pausePanel, &settingsPanel, &controlsPanel})
    SetActive(*each, each->get() == panel.get() && panel);
  // The medium rectangle belongs to the pause panel alone: the wide panels need the room.
  if (paused && panel && panel.get() == pausePanel.get())
    hc::ads::Ads::Service().ShowMediumRectangle(hc::ads::BannerPosition::BottomLeft);
  else if (paused)
    hc::ads::Ads::Service().HideMediumRectangle();
}

// Called before a scene load. Clearing `paused` leaves OnDestroy no time scale to restore; the
// panels and HUD are not touched, since they go with the scene.
void PauseMenu::Leave() {
  hc::ads::Ads::Service().HideMediumRectangle();
  hc::Time::setTimeScale(1);
  paused = false;
  hc::Input::Current().SetCursorLocked(false);
}
