/*
 * Polls the quit binding every frame; the help text waits for a call to info.
 */
#include "game/util/ml_space_game_control.h"

#include "engine/platform/app_services.h"

namespace MLSpace {

void GameControl::info() {
  if (infoUI) infoUI->text = kHelp;
}

void GameControl::Update() {
  if (quitInput.GetButton()) hc::RequestQuit();
}

}  // namespace MLSpace
