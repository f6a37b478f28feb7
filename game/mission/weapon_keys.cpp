/*
 * Polls the weapon keys each frame and passes presses to GameHandler.
 */
#include "game/mission/weapon_keys.h"

#include "game/mission/game_handler.h"

void WeaponKeys::Update() {
  GameHandler* handler = GameHandler::ins.get();
  if (!handler) return;
  if (nextWeaponInput.GetButtonDown()) {
    if (hc::Button* button = handler->btnNextWeapon.get()) {
      button->Click();
    } else {
      // Without a HUD button to click, the weapon is changed directly.
      handler->ChangeWeapon(1);
    }
  }
  // Slots count from 0, so Alpha1 selects 0.
  for (std::size_t slot = 0; slot < weaponInputs.size(); ++slot)
    if (weaponInputs[slot].GetButtonDown()) handler->SelectWeapon(static_cast<int>(slot));
}
