/*
 * Runs flight from the input component's onUpdate event: each call reads the start and exit
 * buttons, then lets OnFlyState steer, spend stamina and watch the height. EnterFlyState saves the
 * controller's movement settings before replacing them, and ExitFlyState writes them back, whether
 * the button or nearness to the ground ended the flight. Everything reaches the controller through
 * tpInput, so without that component no flight starts.
 */
#include "game/abilities/hc_flying.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

using hc::character::ThirdPersonController;

namespace {
// Flight state values of the animator's "ActionState".
constexpr int kLanded = 0;
constexpr int kFlyingLevel = 1;
constexpr int kFlyingSprint = 2;
constexpr int kDiving = 3;
constexpr int kClimbing = 4;
// Linear drag of the body in flight, so that it stops when nothing drives it.
constexpr float kFlightDrag = 10;
}  // namespace

void hcFlying::Start() {
  tpInput = GetComponentInParent<hc::character::ShooterMeleeInput>();
  if (!tpInput) return;
  // If Start runs again, the earlier listener has to go, or each onUpdate would run the flight
  // twice.
  if (subscribed_) tpInput->onUpdate.RemoveListener(listener_);
  listener_ = tpInput->onUpdate.AddListener([this] { UpdateFlyingBehavior(); });
  subscribed_ = true;
}

void hcFlying::OnDestroy() {
  // The listener captures this object, so it must not stay on the event after the object is gone.
  if (subscribed_ && tpInput) tpInput->onUpdate.RemoveListener(listener_);
  subscribed_ = false;
}

// Null without an input component. The steering and stamina helpers use the result unchecked and
// rely on the test at the top of OnFlyState.
ThirdPersonController* hcFlying::motor() const { return tpInput ? tpInput->controller() : nullptr; }

bool hcFlying::CheckIfCanFly() const {
  const ThirdPersonController* m = motor();
  return m && m->groundDistance > distanceFromGroundToStartFlying && !m->isGrounded && !isFlyingState;
}

void hcFlying::Log(const char* line) const {
  if (debugMode) hc::log::Info(line);
}

void hcFlying::SetActionState(int value) {
  if (hc::Animator* a = motor() ? motor()->animator() : nullptr) a->SetInteger("ActionState", value);
}

void hcFlying::UpdateFlyingBehavior() {
  if (startFlyButton.GetButtonDown()) EnterFlyState();
  // Tested in the same update as the start button, so one button bound to both would enter and
  // leave at once.
  if (isFlyingState && exitFlyButton.GetButtonDown()) ExitFlyState();
  OnFlyState();
}

void hcFlying::EnterFlyState() {
  ThirdPersonController* m = motor();
  if (!m) return;
  Log("Player enter  Flying State");
  isFlyingState = hasStartedFlying = true;
  // Taken before OnEnterFly and the writes below, since ExitFlyState restores exactly these four
  // values.
  originalMoveSpeed = m->moveSpeed;
  originalRotationSpeed = m->freeSpeed.rotationSpeed;
  originalMovementSmooth = m->freeSpeed.movementSmooth;
  originalAnimationSmooth = m->freeSpeed.animationSmooth;
  OnEnterFly.Invoke();
  tpInput->SetLockBasicInput(true);
  m->groundCheckDisabled = true;
  m->lockMoveSpeed = true;
  m->moveSpeed = flyForwardSpeed;
  m->freeSpeed.rotationSpeed = flyRotationSpeed;
  m->freeSpeed.movementSmooth = flyMovementSmooth;
  m->freeSpeed.animationSmooth = flyAnimationSmooth;
  // This marks the motor and animator as grounded, so it has to come before the lines below that
  // set both to false.
  ResetPlayerValues();
  hc::Animator* a = m->animator();
  if (a) a->CrossFadeInFixedTime(enterFlyAnimation, enterFlyAnimationCrossfade);
  if (hc::Rigidbody* body = m->rigidbody()) {
    body->useGravity = false;
    body->drag = kFlightDrag;
  }
  if (hc::CapsuleCollider* capsule = m->capsule()) capsule->isTrigger = false;
  m->isGrounded = false;
  if (a) {
    a->SetBool("IsGrounded", false);
    a->SetBool("isFlying", true);
  }
}

void hcFlying::ResetPlayerValues() {
  ThirdPersonController* m = motor();
  if (!m) return;
  m->isJumping = false;
  m->isSprinting = false;
  m->setCrouching(false);
  if (hc::Animator* a = m->animator()) {
    a->SetFloat("InputHorizontal", 0);
    a->SetFloat("InputVertical", 0);
    a->SetInteger("ActionState", kFlyingLevel);
    a->SetBool("IsGrounded", true);
  }
  m->isGrounded = true;
  m->verticalVelocity = 0;
}

void hcFlying::OnFlyState() {
  ThirdPersonController* m = motor();
  if (!hasStartedFlying || !m) return;
  if (isFlyingState) {
    // Read before FlyUpOrDownInput, which chooses the speed and action state by it.
    isFlyingSprintState = flySprintInput.GetButton();
    FlyUpOrDownInput();
    tpInput->MoveInput();
    tpInput->AimInput();
    m->SetAnimatorMoveSpeed(m->freeSpeed);
    StaminaConsumption();
    m->colliderRadius = colliderRadius;
    m->colliderHeight = colliderHeight;
    OnFlying.Invoke();
  } else {
    m->ResetCapsule();
  }
  // Also checked in the update that starts the flight, so a start below this height ends straight
  // away.
  if (m->groundDistance < distanceFromGroundToStopFlying) ExitFlyState();
}

// Closes part of the gap between the present vertical speed and the target, leaving x and z alone.
// From 0 towards 5, a share of 0.4 gives 2; a share of 0.5 on the next call gives 3.5. The clamp
// keeps the curve from overshooting the target.
void hcFlying::BlendVerticalVelocity(float blend, float target) {
  hc::Rigidbody* body = motor()->rigidbody();
  if (!body) return;
  hc::Vec3 v = body->velocity();
  const float t = hc::mathf::Clamp01(updownSmoothCurve.Evaluate(blend));
  body->setVelocity({v.x, v.y + (target - v.y) * t, v.z});
}

void hcFlying::FlyUpOrDownInput() {
  ThirdPersonController* m = motor();
  // During a custom action the vertical speed, input.y and both ramps stay as they were.
  if (m->customAction) return;
  const float dt = hc::Time::deltaTime();
  // Up wins when both buttons are held.
  if (flyUpInput.GetButton()) {
    Log("Player Flying UP");
    flyDownInterpolate = 0;
    // With flyUpDownSmooth 2, a 0.02 s frame adds 0.04, so the ramp is full after half a second.
    // Clearing the opposite ramp makes a reversal begin from zero.
    flyUpInterpolate = hc::mathf::Clamp01(flyUpInterpolate + dt * flyUpDownSmooth);
    BlendVerticalVelocity(flyUpInterpolate, flyUpSpeed);
    m->input.y = 1;
    SetActionState(kClimbing);
  } else if (flyDownInput.GetButton()) {
    Log("Player Flying Down");
    flyUpInterpolate = 0;
    flyDownInterpolate = hc::mathf::Clamp01(flyDownInterpolate + dt * flyUpDownSmooth);
    // The target is used with its sign, so descending takes a negative flyDownSpeed.
    BlendVerticalVelocity(flyDownInterpolate, flyDownSpeed);
    m->input.y = -1;
    SetActionState(kDiving);
  } else {
    m->input.y = 0;
    flyUpInterpolate = flyDownInterpolate = 0;
    if (hc::Rigidbody* body = m->rigidbody()) {
      hc::Vec3 v = body->velocity();
      // Bleeds off vertical speed by a share per update: 5 becomes 4.8 with a smooth of 2 and a
      // 0.02 s frame.
      const float t = hc::mathf::Clamp01(flyUpDownSmooth * dt);
      body->setVelocity({v.x, v.y - v.y * t, v.z});
    }
    // moveSpeed is chosen only in this branch; during a climb or dive it keeps its last value.
    if (isFlyingSprintState) {
      Log("Player Flying Sprint1");
      SetActionState(kFlyingSprint);
      m->moveSpeed = flySprintForwardSpeed;
    } else {
      m->moveSpeed = flyForwardSpeed;
      SetActionState(kFlyingLevel);
    }
  }
}

void hcFlying::StaminaConsumption() {
  ThirdPersonController* m = motor();
  // Stamina pays first; once it is used up, each flying update costs healthConsumption instead.
  if (m->currentStamina > 0) {
    m->ReduceStamina(stamina, true);
    m->currentStaminaRecoveryDelay = 0.25f;
  } else {
    m->ChangeHealth(-healthConsumption);
  }
}

void hcFlying::ExitFlyState() {
  ThirdPersonController* m = motor();
  if (!m) return;
  Log("Player exit  Flying State");
  // With hasStartedFlying cleared, OnFlyState returns at once until the next start.
  isFlyingState = hasStartedFlying = false;
  tpInput->SetLockAllInput(false);
  m->groundCheckDisabled = false;
  m->lockMoveSpeed = false;
  m->moveSpeed = originalMoveSpeed;
  m->freeSpeed.rotationSpeed = originalRotationSpeed;
  m->freeSpeed.movementSmooth = originalMovementSmooth;
  m->freeSpeed.animationSmooth = originalAnimationSmooth;
  SetActionState(kLanded);
  m->ResetCapsule();
  if (hc::Rigidbody* body = m->rigidbody()) {
    body->useGravity = true;
    body->drag = 0;
  }
  // Listeners find the motor and body already restored, but the animator's isFlying is still set.
  OnExitFly.Invoke();
  tpInput->ResetCustomArmAdjustment();
  if (hc::Animator* a = m->animator()) a->SetBool("isFlying", false);
}
