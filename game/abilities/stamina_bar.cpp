/*
 * Divides current by maximum stamina, so 30 of 120 fills a quarter; a maximum of zero or less
 * leaves the bar unchanged.
 */
#include "game/abilities/stamina_bar.h"

void StaminaBar::LateUpdate() {
  if (!character || !bar || character->maxStamina <= 0) return;
  bar->setFillAmount(character->currentStamina / character->maxStamina);
}
