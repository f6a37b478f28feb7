/*
 * Polls the back key and, through Back, plays the click and loads the main menu by its build
 * index.
 */
#include "game/frontend/menu_return.h"

#include "engine/scene/scene_manager.h"
#include "game/frontend/sound_manager.h"

namespace {
constexpr int kMainMenuBuildIndex = 1;
}

void MenuReturn::Update() {
  if (backInput.GetButtonDown()) Back();
}

void MenuReturn::Back() {
  SoundManager::Ins()->PlaySoundFX("ButtonSound");
  hc::SceneManager::LoadScene(kMainMenuBuildIndex);
}
