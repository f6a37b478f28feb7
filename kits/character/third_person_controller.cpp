/*
 * Turns requests for actions into motor changes. Jump and Roll share one pattern: test FreeToAct
 * and the stamina, pay, restart the recovery delay, start the motion, then play the animation and
 * raise the event. A refused request costs nothing.
 */
#include "kits/character/third_person_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"

namespace hc::character {

bool ThirdPersonController::FreeToAct() const {
  return !isDead() && !customAction && !isRolling && isGrounded && !groundCheckDisabled;
}

void ThirdPersonController::PlayAction(const std::string& state) {
  Animator* a = animator();
  if (a && a->isActiveAndEnabled() && !state.empty())
    a->CrossFadeInFixedTime(state, actionCrossFade);
}

void ThirdPersonController::Jump() {
  if (!FreeToAct() || isJumping) return;
  // Standing up uses up the request, with no stamina spent and no onJump.
  if (isCrouching()) {
    setCrouching(false);
    return;
  }
  if (currentStamina < jumpStamina) return;
  ReduceStamina(jumpStamina, false);
  currentStaminaRecoveryDelay = staminaRecoveryDelay;
  const float gravity = std::fabs(Physics::gravity().y);
  // Take-off speed from v = sqrt(2gh): with gravity 9.81 and a height of 1 m, about 4.43 m/s.
  Launch(std::sqrt(2 * gravity * jumpHeight));
  PlayAction(jumpAnimation);
  onJump.Invoke();
}

void ThirdPersonController::Roll() {
  if (!FreeToAct() || isJumping || currentStamina < rollStamina) return;
  ReduceStamina(rollStamina, false);
  currentStaminaRecoveryDelay = staminaRecoveryDelay;
  if (isCrouching()) setCrouching(false);
  BeginRoll();
  PlayAction(rollAnimation);
  onRoll.Invoke();
}

// Worked out afresh on each call, so empty stamina or standing still ends a sprint even with the
// button held.
void ThirdPersonController::Sprint(bool value) {
  // A sprint carries on through a jump; it starts only on the ground.
  isSprinting = value && !isDead() && !customAction && (isGrounded || isSprinting) &&
                !isCrouching() && isMoving() && currentStamina > 0;
}

void ThirdPersonController::Crouch() {
  if (isDead() || customAction) return;
  setCrouching(!isCrouching());
}

}  // namespace hc::character
