/*
 * Keeps `paused`, the panel and the HUD in step through Show, while Pause and Resume set the game
 * time. Escape switches between the two in Update.
 */
#include "game/frontend/free_roam.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/sound_manager.h"

namespace {

constexpr int kMainMenuBuildIndex = 1;

void ButtonSound() {
  // Without a sound manager the buttons still work, just silently.
  if (SoundManager* sounds = SoundManager::Ins()) sounds->PlaySoundFX("ButtonSound");
}

}  // namespace

void FreeRoam::Start() { Show(false); }

void FreeRoam::Update() {
  if (!hc::Input::GetKeyDown(hc::KeyCode::Escape)) return;
  if (paused)
    Resume();
  else
    Pause();
}

void FreeRoam::OnDestroy() {
  // Never leave the next scene frozen.
  if (paused) hc::Time::setTimeScale(1);
}

void FreeRoam::Pause() {
  ButtonSound();
  hc::Time::setTimeScale(0);
  Show(true);
}

void FreeRoam::Resume() {
  ButtonSound();
  hc::Time::setTimeScale(1);
  Show(false);
}

void FreeRoam::Home() {
  ButtonSound();
  hc::Time::setTimeScale(1);
  // Cleared directly, not through Show, so the panel stays up until the scene goes and OnDestroy
  // finds nothing to undo.
  paused = false;
  hc::SceneManager::LoadScene(kMainMenuBuildIndex);
}

void FreeRoam::Show(bool pausedNow) {
  paused = pausedNow;
  if (pausePanel) pausePanel->SetActive(pausedNow);
  if (hud) hud->SetActive(!pausedNow);
}
