#pragma once

#include <cstdint>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "kits/character/health_controller.h"
#include "kits/character/movement_speed.h"

namespace hc::character {

// The body of a third-person character: a capsule rigid body on the same object (its transform's
// origin at the feet) moved by setting its velocity every fixed step, turned toward where it
// moves, with ground detection, stamina, crouching and the animator's movement values. It is
// also the character's health.
//
// Every frame (UpdateMotor, once per frame whoever asks first) the ground is measured, stamina
// drains or recovers, the capsule takes colliderRadius/Height/Center and the animator its state
// values. Every fixed step the velocity follows the input: `input` is read relative to
// `referenceTransform` (the camera), at moveSpeed, which follows walk, run and sprint unless
// lockMoveSpeed holds it. While customAction is set something else (climbing, an action)
// drives the body and the motor leaves it alone.
class ThirdPersonMotor : public HealthController {
 public:
  // The ground distance when no ground lies within groundDetectionDistance.
  static constexpr float kNoGround = std::numeric_limits<float>::infinity();

  MovementSpeed freeSpeed;
  bool jumpAirControl = true;
  float jumpHeight = 1.2f;
  // Seconds after take-off during which the ground does not catch the character again.
  float jumpTimer = 0.3f;
  float rollSpeed = 6;
  float rollDuration = 0.6f;
  // Capsule height while crouching, as a fraction of the standing height.
  float crouchHeightRatio = 0.6f;
  float maxStamina = 200;
  float staminaRecovery = 30;  // per second
  // Seconds stamina waits after it was used before it recovers.
  float staminaRecoveryDelay = 1;
  float sprintStamina = 30;  // per second of sprinting
  float jumpStamina = 30;
  float rollStamina = 25;
  LayerMask groundLayer = layers::kDefaultRaycast;
  // Ground within this below the feet makes the character grounded.
  float groundMinDistance = 0.1f;
  // A grounded character walking down a slope or step stays grounded within this.
  float groundMaxDistance = 0.5f;
  // How far below the feet the ground is looked for; 0 looks nowhere (never grounded).
  float groundDetectionDistance = 10;

  // Movement input: x right, y up (used by flight), z forward, each -1..1.
  Vec3 input{0, 0, 0};
  // Where the input points in the world, flat, at most 1 long.
  Vec3 moveDirection{0, 0, 0};
  float moveSpeed = 0;
  bool lockMoveSpeed = false;
  bool isGrounded = false;
  bool groundCheckDisabled = false;
  // From the feet down to the ground, kept up to date every frame even while ground checking
  // is off; kNoGround when none is found.
  float groundDistance = kNoGround;
  bool isJumping = false;
  bool isSprinting = false;
  bool isRolling = false;
  // Faces referenceTransform's heading instead of where it moves (aiming).
  bool isStrafing = false;
  bool isBlocking = false;
  bool customAction = false;
  float verticalVelocity = 0;
  float currentStamina = 0;
  // Seconds left before stamina recovers.
  float currentStaminaRecoveryDelay = 0;
  // The capsule's size, applied every frame; taken from the capsule when the motor wakes.
  float colliderRadius = 0;
  float colliderHeight = 0;
  Vec3 colliderCenter{0, 0, 0};
  Ref<Transform> referenceTransform;

  bool isCrouching() const { return crouching_; }
  // Standing up needs headroom; without it the character stays crouched.
  void setCrouching(bool crouch);
  // Back to the capsule the motor woke with (its crouched size while crouching).
  void ResetCapsule();
  // With `accumulative` the amount is per second and multiplied by the frame time.
  void ReduceStamina(float amount, bool accumulative);
  // Moves the animator's movement values toward the current input, damped by
  // speed.animationSmooth, at a magnitude of 0.5 walking, 1 running, 1.5 sprinting.
  void SetAnimatorMoveSpeed(const MovementSpeed& speed);
  // This frame's ground, stamina, capsule and animator state; runs once per frame.
  void UpdateMotor();

  void TakeDamage(const Damage& damage) override;

  Rigidbody* rigidbody() const { return body_.get(); }
  CapsuleCollider* capsule() const { return capsule_.get(); }
  Animator* animator() const { return animator_.get(); }
  bool isMoving() const { return Magnitude(moveDirection) > kMoveThreshold; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 protected:
  static constexpr float kMoveThreshold = 0.1f;

  void OnDeath() override;
  // Leaves the ground upward at `upSpeed`; the ground cannot catch it for jumpTimer seconds.
  void Launch(float upSpeed);
  void BeginRoll();

 private:
  void CheckGround();
  float MeasureGround() const;
  void UpdateStamina();
  void ApplyCapsule();
  void UpdateAnimatorState();
  void UpdateMoveDirection();
  float WantedSpeed() const;
  void ControlLocomotion(float dt);
  void ControlRotation(float dt);

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
  Ref<Animator> animator_;
  float standRadius_ = 0.5f;
  float standHeight_ = 2;
  Vec3 standCenter_{0, 1, 0};
  bool crouching_ = false;
  // The horizontal velocity the motor holds, so that friction and drag within a step do not
  // feed back into the next.
  Vec3 planarVelocity_{0, 0, 0};
  bool resyncVelocity_ = true;
  float jumpCounter_ = 0;
  float rollCounter_ = 0;
  std::int64_t updatedFrame_ = -1;
  float animHorizontal_ = 0;
  float animVertical_ = 0;
  float animMagnitude_ = 0;
};

}  // namespace hc::character
