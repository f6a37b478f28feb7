/*
 * Turns a button press into an animator cross-fade; both the polled key and a direct call to Use
 * pass the same input-lock check, which applies only where a ThirdPersonInput exists.
 */
#include "game/abilities/ability_button.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "kits/character/third_person_controller.h"
#include "kits/character/third_person_input.h"

void AbilityButton::Update() {
  if (input.GetButtonDown()) Use();
}

void AbilityButton::Use() {
  const auto* controls = GetComponent<hc::character::ThirdPersonInput>();
  if (controls && controls->lockAllInput) return;
  if (auto* animator = GetComponent<hc::Animator>())
    animator->CrossFadeInFixedTime(stateName, crossfade, layer);
}
