/*
 * Splits the character's work between two clocks that share the public state fields. UpdateMotor,
 * once per frame, turns input into a direction, measures the ground, settles stamina and refreshes
 * the capsule and animator. FixedUpdate reads the resulting flags and distance to choose a
 * horizontal velocity, hold the body to the ground and turn it. Awake must come first, since it
 * finds the components and records the standing capsule that crouching is scaled from. Jumps and
 * rolls only set flags and timers, which these two passes then run down.
 */
#include "kits/character/third_person_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/character/ray_probe.h"

namespace hc::character {

namespace {

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

// The ground is sought under the middle of the feet and under four points around it, so that
// a character standing on an edge still finds what it stands on.
constexpr float kProbeSpread = 0.6f;

}  // namespace

void ThirdPersonMotor::Awake() {
  HealthController::Awake();
  body_ = GetComponent<Rigidbody>();
  capsule_ = GetComponent<CapsuleCollider>();
  animator_ = GetComponentInChildren<Animator>(true);
  // Physics must not turn the body, because ControlRotation sets the heading itself; or-ing keeps
  // constraints already set.
  if (body_) body_->constraints |= kFreezeRotation;
  if (capsule_) {
    standRadius_ = capsule_->radius;
    standHeight_ = capsule_->height;
    standCenter_ = capsule_->center;
  }
  colliderRadius = standRadius_;
  colliderHeight = standHeight_;
  colliderCenter = standCenter_;
  currentStamina = maxStamina;
}

void ThirdPersonMotor::Update() {
  HealthController::Update();
  UpdateMotor();
}

void ThirdPersonMotor::FixedUpdate() { ControlLocomotion(Time::fixedDeltaTime()); }

void ThirdPersonMotor::UpdateMotor() {
  // Both Update and the input component call this; without the guard, timers and stamina would
  // advance twice in a frame.
  if (updatedFrame_ == Time::frameCount()) return;
  updatedFrame_ = Time::frameCount();
  // Read before CheckGround, which uses it to tell a rising character from one walking downhill.
  if (body_) verticalVelocity = body_->velocity().y;
  if (jumpCounter_ > 0) jumpCounter_ -= Time::deltaTime();
  UpdateMoveDirection();
  CheckGround();
  UpdateStamina();
  ApplyCapsule();
  UpdateAnimatorState();
}

float ThirdPersonMotor::MeasureGround() const {
  if (groundDetectionDistance <= 0) return kNoGround;
  const Transform& self = *transform();
  const Vec3 up = vec3::up;
  const Vec3 feet =
      self.position() + self.rotation() * colliderCenter - up * (colliderHeight * 0.5f);
  const Vec3 origin = feet + up * colliderRadius;
  const float reach = colliderRadius + groundDetectionDistance;
  const float spread = colliderRadius * kProbeSpread;
  const Vec3 offsets[] = {vec3::zero, self.right() * spread, -self.right() * spread,
                          self.forward() * spread, -self.forward() * spread};
  float nearest = kNoGround;
  for (const Vec3& offset : offsets) {
    RaycastHit hit;
    // Flattening the offset keeps all five origins at one height even if the object is tilted, so
    // their distances can be compared.
    if (RaycastPastSelf(origin + Flat(offset), vec3::down, reach, groundLayer, self, hit))
      nearest = std::min(nearest, std::max(hit.distance - colliderRadius, 0.0f));
  }
  return nearest;
}

void ThirdPersonMotor::CheckGround() {
  groundDistance = MeasureGround();
  // The distance above is still refreshed, but isGrounded and isJumping keep whatever values they
  // had.
  if (groundCheckDisabled) return;
  // Just after take-off the feet are still within groundMinDistance, and the touching test would
  // end the jump at once.
  if (isJumping && jumpCounter_ > 0) {
    isGrounded = false;
    return;
  }
  // Landing needs the small distance, while staying grounded allows the larger one. With the
  // defaults, ground 0.3 below keeps a walker grounded if it is not rising, but a falling
  // character is not grounded until 0.1.
  const bool touching = groundDistance <= groundMinDistance;
  const bool following =
      isGrounded && !isJumping && groundDistance <= groundMaxDistance && verticalVelocity <= 0;
  isGrounded = touching || following;
  if (isGrounded) isJumping = false;
}

// Sprinting drains stamina and restarts the recovery delay each frame. By default a full 200 at 30
// per second lasts about 6.7 seconds; then the sprint is cancelled, the delay of 1 second runs
// out, and recovery begins.
void ThirdPersonMotor::UpdateStamina() {
  const float dt = Time::deltaTime();
  if (isSprinting) {
    if (currentStamina <= 0) {
      isSprinting = false;
    } else {
      ReduceStamina(sprintStamina, true);
      currentStaminaRecoveryDelay = staminaRecoveryDelay;
      return;
    }
  }
  if (currentStaminaRecoveryDelay > 0) {
    currentStaminaRecoveryDelay = std::max(currentStaminaRecoveryDelay - dt, 0.0f);
    return;
  }
  currentStamina = std::min(currentStamina + staminaRecovery * dt, maxStamina);
}

void ThirdPersonMotor::ReduceStamina(float amount, bool accumulative) {
  if (accumulative) amount *= Time::deltaTime();
  currentStamina = std::clamp(currentStamina - amount, 0.0f, maxStamina);
}

void ThirdPersonMotor::setCrouching(bool crouch) {
  if (crouch == crouching_) return;
  if (!crouch) {
    // Standing up needs the room of the standing capsule above the crouched one.
    const Transform& self = *transform();
    // Centre of the crouched capsule's top sphere, one radius below its highest point, which is
    // why the ray length adds the radius. Standing 2 and crouched 1.2 with radius 0.5 gives room
    // 0.8 and a ray of 1.3.
    const Vec3 top = self.position() + self.rotation() * colliderCenter +
                     vec3::up * (colliderHeight * 0.5f - colliderRadius);
    const float room = standHeight_ - colliderHeight;
    RaycastHit hit;
    if (room > 0 && RaycastPastSelf(top, vec3::up, room + colliderRadius, groundLayer, self, hit))
      return;
  }
  crouching_ = crouch;
  ResetCapsule();
}

void ThirdPersonMotor::ResetCapsule() {
  if (!crouching_) {
    colliderRadius = standRadius_;
    colliderHeight = standHeight_;
    colliderCenter = standCenter_;
    return;
  }
  colliderHeight = standHeight_ * crouchHeightRatio;
  // The radius may not exceed half the height, or the capsule would be wider than it is tall.
  colliderRadius = std::min(standRadius_, colliderHeight * 0.5f);
  // Lowering the centre by half the lost height keeps the feet in place: from height 2 and centre
  // 1 to height 1.2 and centre 0.6, the bottom stays at 0.
  colliderCenter = standCenter_ - vec3::up * ((standHeight_ - colliderHeight) * 0.5f);
}

void ThirdPersonMotor::ApplyCapsule() {
  CapsuleCollider* c = capsule_.get();
  if (!c) return;
  if (c->radius != colliderRadius) c->radius = colliderRadius;
  if (c->height != colliderHeight) c->height = colliderHeight;
  if (c->center != colliderCenter) c->center = colliderCenter;
}

void ThirdPersonMotor::UpdateAnimatorState() {
  Animator* a = animator_.get();
  if (!a || !a->isActiveAndEnabled()) return;
  a->SetBool("IsGrounded", isGrounded);
  a->SetBool("IsCrouching", crouching_);
  a->SetBool("IsSprinting", isSprinting);
  a->SetBool("IsStrafing", isStrafing);
  // The distance is infinite when no ground is found, so the animator gets the detection distance
  // as a finite cap.
  a->SetFloat("GroundDistance", std::min(groundDistance, groundDetectionDistance));
  a->SetFloat("VerticalVelocity", verticalVelocity);
}

void ThirdPersonMotor::SetAnimatorMoveSpeed(const MovementSpeed& speed) {
  Animator* a = animator_.get();
  if (!a || !a->isActiveAndEnabled()) return;
  float vertical = 0;
  float horizontal = 0;
  float magnitude = 0;
  if (isMoving() && speed.runningSpeed > 0) {
    // The scale is relative to running speed: moving at 3 with a running speed of 6 gives 0.5.
    // When not strafing, the body turns toward its movement, so the whole magnitude goes to the
    // vertical value.
    magnitude = std::clamp(moveSpeed / speed.runningSpeed, 0.0f, 1.5f);
    if (isStrafing) {
      vertical = std::clamp(input.z, -1.0f, 1.0f) * magnitude;
      horizontal = std::clamp(input.x, -1.0f, 1.0f) * magnitude;
    } else {
      vertical = magnitude;
    }
  }
  // Share of the remaining gap closed this frame: 0.02 seconds with a smoothing of 0.2 closes a
  // tenth. The lower bound avoids dividing by zero.
  const float follow = mathf::Clamp01(Time::deltaTime() / std::max(speed.animationSmooth, 1e-3f));
  animVertical_ += (vertical - animVertical_) * follow;
  animHorizontal_ += (horizontal - animHorizontal_) * follow;
  animMagnitude_ += (magnitude - animMagnitude_) * follow;
  a->SetFloat("InputVertical", animVertical_);
  a->SetFloat("InputHorizontal", animHorizontal_);
  a->SetFloat("InputMagnitude", animMagnitude_);
}

void ThirdPersonMotor::UpdateMoveDirection() {
  Vec3 forward = vec3::forward;
  Vec3 right = vec3::right;
  if (const Transform* ref = referenceTransform.get()) {
    forward = Normalized(Flat(ref->forward()));
    // Looking straight down, the reference's up is where "forward" points on the ground.
    if (forward == vec3::zero) forward = Normalized(Flat(ref->up()));
    // A quarter turn of forward on the ground: (0, 0, 1) gives (1, 0, 0).
    right = Vec3(forward.z, 0, -forward.x);
  }
  // Full input on both axes would be 1.41 long and is cut to 1, while a half-pushed stick keeps
  // its smaller length, which WantedSpeed uses.
  moveDirection = ClampMagnitude(forward * input.z + right * input.x, 1.0f);
}

float ThirdPersonMotor::WantedSpeed() const {
  // Sprint is tested first, so it also overrides walkByDefault and crouching.
  if (isSprinting) return freeSpeed.sprintSpeed;
  if (freeSpeed.walkByDefault || crouching_ || Magnitude(moveDirection) <= 0.5f)
    return freeSpeed.walkSpeed;
  return freeSpeed.runningSpeed;
}

void ThirdPersonMotor::ControlLocomotion(float dt) {
  Rigidbody* body = body_.get();
  if (!body || body->isKinematic || dt <= 0) {
    // While something else drives the body the stored planar velocity goes stale, so the next step
    // the motor controls starts from the body's real one.
    resyncVelocity_ = true;
    return;
  }
  if (customAction) {
    resyncVelocity_ = true;
    return;
  }
  // Repeated here because input may have changed since the frame's motor update, and several fixed
  // steps can fall within one frame.
  UpdateMoveDirection();
  Vec3 v = body->velocity();
  if (resyncVelocity_) {
    planarVelocity_ = Flat(v);
    resyncVelocity_ = false;
  }
  if (!lockMoveSpeed) moveSpeed = WantedSpeed();

  Vec3 wanted{0, 0, 0};
  if (isRolling) {
    wanted = Normalized(Flat(transform()->forward())) * rollSpeed;
    rollCounter_ -= dt;
    if (rollCounter_ <= 0) isRolling = false;
  } else if (!isDead() && isMoving()) {
    wanted = Normalized(moveDirection) * moveSpeed;
  }
  const bool airborne = !isGrounded && !groundCheckDisabled;
  if (isRolling) {
    planarVelocity_ = wanted;
  } else if (!airborne || jumpAirControl) {
    // In the air without jumpAirControl this is skipped, so a jump keeps its take-off velocity.
    planarVelocity_ = Lerp(planarVelocity_, wanted, mathf::Clamp01(freeSpeed.movementSmooth * dt));
  }
  // Only x and z are replaced, so gravity and launches survive in y. The pull below then closes
  // the gap in one step: 0.1 at a step of 0.02 gives -5.
  v.x = planarVelocity_.x;
  v.z = planarVelocity_.z;
  // Walking down a slope or off a small step, the body is brought down to the ground at once
  // rather than skipping along it.
  if (isGrounded && !isJumping && !groundCheckDisabled && groundDistance > 0.01f &&
      groundDistance <= groundMaxDistance)
    v.y = std::min(v.y, -groundDistance / dt);
  body->setVelocity(v);
  // No friction while moving or in the air (walls do not hold it); standing still, it holds.
  if (CapsuleCollider* c = capsule_.get()) {
    const float friction = (isGrounded && wanted == vec3::zero) ? 1.0f : 0.0f;
    if (c->material.friction != friction) c->material.friction = friction;
  }
  ControlRotation(dt);
}

void ThirdPersonMotor::ControlRotation(float dt) {
  if (isDead() || isRolling) return;
  Vec3 face{0, 0, 0};
  if (isStrafing && referenceTransform) {
    face = Normalized(Flat(referenceTransform->forward()));
  } else if (isMoving()) {
    face = Normalized(moveDirection);
  }
  if (face == vec3::zero) return;
  Transform* t = transform();
  t->setRotation(
      Slerp(t->rotation(), LookRotation(face), mathf::Clamp01(freeSpeed.rotationSpeed * dt)));
}

void ThirdPersonMotor::Launch(float upSpeed) {
  isJumping = true;
  isGrounded = false;
  jumpCounter_ = jumpTimer;
  if (Rigidbody* body = body_.get()) {
    Vec3 v = body->velocity();
    // Set rather than added, so the take-off speed does not depend on how fast the body was rising
    // or falling.
    v.y = upSpeed;
    body->setVelocity(v);
  }
}

void ThirdPersonMotor::BeginRoll() {
  isRolling = true;
  rollCounter_ = rollDuration;
  // Turned at once, since a roll travels along the body's forward and ControlRotation does nothing
  // until it ends.
  if (isMoving()) transform()->setRotation(LookRotation(Normalized(moveDirection)));
}

void ThirdPersonMotor::TakeDamage(const Damage& damage) {
  if (isDead()) return;
  currentStaminaRecoveryDelay = std::max(currentStaminaRecoveryDelay, damage.staminaRecoveryDelay);
  // A block absorbs the whole hit or nothing: with stamina 15 and a cost of 20, full damage goes
  // through and no stamina is spent. The recovery delay above applies either way.
  if (isBlocking && currentStamina >= damage.staminaBlockCost) {
    ReduceStamina(damage.staminaBlockCost, false);
    return;
  }
  HealthController::TakeDamage(damage);
  if (damage.hitReaction && !isDead())
    if (Animator* a = animator_.get()) a->SetTrigger("Hit");
}

void ThirdPersonMotor::OnDeath() {
  isSprinting = false;
  isRolling = false;
  input = vec3::zero;
  if (Animator* a = animator_.get()) a->SetBool("isDead", true);
  HealthController::OnDeath();
}

}  // namespace hc::character
