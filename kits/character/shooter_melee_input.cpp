/*
 * Routes the combat buttons to the shooter and melee components looked up in Start, each time
 * after the base class has done its own part. An enabled shooter with a gun takes the attack
 * button; otherwise it falls to melee.
 */
#include "kits/character/shooter_melee_input.h"

#include "engine/core/game_object.h"
#include "kits/character/melee_manager.h"
#include "kits/character/shooter_manager.h"
#include "kits/character/third_person_controller.h"

namespace hc::character {

void ShooterMeleeInput::Start() {
  ThirdPersonInput::Start();
  melee_ = GetComponent<MeleeManager>();
  shooter_ = GetComponent<ShooterManager>();
}

void ShooterMeleeInput::AimInput() {
  ThirdPersonInput::AimInput();
  ShooterManager* shooter = shooter_.get();
  const bool gun = shooter && shooter->isActiveAndEnabled() && shooter->CurrentGun();
  const bool held = aimInput.GetButton();
  aiming_ = held && gun;
  if (shooter) shooter->isAiming = aiming_;
  if (ThirdPersonController* cc = controller()) {
    // Both flags are rewritten on each call, so a value set elsewhere lasts only until the next
    // one.
    cc->isStrafing = aiming_;
    cc->isBlocking = held && !gun && melee_ && melee_->isActiveAndEnabled();
  }
}

void ShooterMeleeInput::InputHandle() {
  ThirdPersonInput::InputHandle();
  ShooterManager* shooter = shooter_.get();
  if (shooter && shooter->isActiveAndEnabled() && shooter->CurrentGun()) {
    // Polled while held, since Shoot refuses calls until its cooldown is over; a strike needs a
    // fresh press.
    if (attackInput.GetButton()) shooter->Shoot();
  } else if (MeleeManager* melee = melee_.get(); melee && melee->isActiveAndEnabled()) {
    if (attackInput.GetButtonDown()) melee->Attack();
  }
  // Kept apart from the attack branch, so that a kick works with a gun equipped too.
  if (MeleeManager* melee = melee_.get(); melee && melee->isActiveAndEnabled() && kickInput.GetButtonDown())
    melee->Kick();
}

void ShooterMeleeInput::ResetCustomArmAdjustment() {
  aiming_ = false;
  if (ShooterManager* shooter = shooter_.get()) {
    shooter->isAiming = false;
    shooter->ResetArmAdjustment();
  }
  if (ThirdPersonController* cc = controller()) cc->isStrafing = false;
}

}  // namespace hc::character
