#pragma once

#include "kits/character/third_person_input.h"

namespace hc::character {

class MeleeManager;
class ShooterManager;

// The third-person input with combat: the attack button shoots with a gun equipped (held, at the
// gun's rate) and strikes otherwise; the aim button aims the gun, turning the character with the
// camera, or blocks without one; the kick button kicks. Combat buttons are held only by the
// all-input lock.
class ShooterMeleeInput : public ThirdPersonInput {
 public:
  GenericInput attackInput{"Mouse0", "RB", "Attack"};
  GenericInput aimInput{"Mouse1", "LB", "Aim"};
  GenericInput kickInput{"V", "", "Kick"};

  bool isAiming() const { return aiming_; }

  void AimInput() override;
  // Drops any custom arm adjustment and the aiming pose.
  void ResetCustomArmAdjustment();

  void Start() override;

 protected:
  void InputHandle() override;

 private:
  Ref<MeleeManager> melee_;
  Ref<ShooterManager> shooter_;
  bool aiming_ = false;
};

}  // namespace hc::character
