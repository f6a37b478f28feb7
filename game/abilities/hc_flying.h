#pragma once

#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "kits/character/generic_input.h"
#include "kits/character/shooter_melee_input.h"
#include "kits/character/third_person_controller.h"

// The hero's flight, driven by the character kit's input bindings. The start button enters
// flight and the exit button leaves it; in flight the kit's movement input steers him at flight
// speeds, the up and down inputs blend his vertical velocity along updownSmoothCurve (up wins
// over down), the sprint input speeds him up when neither is held, stamina and then health drain,
// and he lands by himself once the ground comes within distanceFromGroundToStopFlying (also in
// the update that entered flight, so the start button on the ground only hops in and out).
//
// It runs as a listener of the input manager's per-frame update, found at start on its object or
// a parent; without one it stays inert. The motor's speeds are saved on entry and restored on exit.
class hcFlying : public hc::Component {
 public:
  std::string enterFlyAnimation = "EnterFly";
  float enterFlyAnimationCrossfade = 0.15f;  // seconds
  float distanceFromGroundToStartFlying = 2;
  float distanceFromGroundToStopFlying = 1;
  float flyForwardSpeed = 4;
  float flySprintForwardSpeed = 8;
  float flyRotationSpeed = 4;
  float flyMovementSmooth = 2;
  float flyAnimationSmooth = 1;
  // Per second: growth of the climb and dive blends, decay of vertical speed when neither is held.
  float flyUpDownSmooth = 2;
  // Blend (0..1) to the share of the way to the climb or dive speed taken each frame.
  hc::AnimationCurve updownSmoothCurve;
  float flyUpSpeed = 3;
  float flyDownSpeed = -3;
  float colliderRadius = 0.5f;
  float colliderHeight = 0.5f;
  float stamina = 15;  // per second of flight
  int healthConsumption = 1;  // per frame once stamina is gone
  hc::character::GenericInput startFlyButton{"F", "A", "A"};
  hc::character::GenericInput exitFlyButton{"C", "A", "A"};
  hc::character::GenericInput flyUpInput{"Space", "X", "X"};
  hc::character::GenericInput flyDownInput{"LeftShift", "Y", "Y"};
  hc::character::GenericInput flySprintInput{"LeftShift", "Y", "Y"};
  hc::Event<> OnEnterFly;
  hc::Event<> OnExitFly;
  hc::Event<> OnFlying;
  bool debugMode = false;
  bool isFlyingState = false;

  // High enough above the ground, airborne and not flying yet.
  bool CheckIfCanFly() const;

  void Start() override;
  void OnDestroy() override;

  // Read-outs of the protected state, for the scene's properties.
  bool flyingStarted() const { return hasStartedFlying; }
  bool sprinting() const { return isFlyingSprintState; }
  float upBlend() const { return flyUpInterpolate; }
  float downBlend() const { return flyDownInterpolate; }

 protected:
  virtual void UpdateFlyingBehavior();
  virtual void OnFlyState();
  virtual void StaminaConsumption();
  virtual void EnterFlyState();
  virtual void ExitFlyState();
  virtual void FlyUpOrDownInput();
  virtual void ResetPlayerValues();

  hc::character::ThirdPersonController* motor() const;

  bool hasStartedFlying = false;
  bool isFlyingSprintState = false;
  hc::Ref<hc::character::ShooterMeleeInput> tpInput;
  float flyUpInterpolate = 0;
  float flyDownInterpolate = 0;
  float originalMoveSpeed = 0;
  float originalRotationSpeed = 0;
  float originalMovementSmooth = 0;
  float originalAnimationSmooth = 0;

 private:
  // Moves the vertical velocity towards `target` by the curve at `blend`.
  void BlendVerticalVelocity(float blend, float target);
  void SetActionState(int value);
  void Log(const char* line) const;

  hc::Event<>::ListenerId listener_ = 0;
  bool subscribed_ = false;
};
