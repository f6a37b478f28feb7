/*
 * Switches the hero between ground movement and a hover by rewriting the settings of his body,
 * motor, animator and buttons. FlyStart and FlyStop each make the whole switch in one call and
 * raise their event last, when listeners can see the finished state. While isflying is set, Update
 * writes the motor and body settings again each frame. The up and down buttons are found through
 * static instances and shift the transform itself, not the body's velocity.
 */
#include "game/abilities/fly_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/util/button_down.h"
#include "game/util/button_up.h"
#include "kits/character/third_person_motor.h"

namespace {
// Drag of the body while the mode is on, so that it hovers where the buttons leave it.
constexpr float kFlightDrag = 10;
// What the body and the motor go back to when the mode is switched off.
constexpr float kGroundDetectionDistance = 10;
constexpr float kAngularDrag = 0.05f;
}  // namespace

void FlyController::Start() {
  if (!tpInput) tpInput = GetComponent<hc::character::ThirdPersonInput>();
}

void FlyController::Update() {
  // Both instances must exist before either button works. With both held, the two steps cancel
  // out.
  if (ButtonUp::instanup && ButtonDown::instandown) {
    const float step = speed * hc::Time::smoothDeltaTime();
    if (ButtonUp::instanup->buttonPressed) transform()->Translate(hc::vec3::up * step, hc::Transform::Space::World);
    if (ButtonDown::instandown->buttonPressed) transform()->Translate(hc::vec3::down * step, hc::Transform::Space::World);
  }
  if (!isflying) return;
  // Repeated every frame, so that a value changed elsewhere lasts no longer than the next Update.
  if (auto* motor = GetComponent<hc::character::ThirdPersonMotor>()) {
    motor->isGrounded = false;
    motor->groundDetectionDistance = 0;
  }
  if (auto* body = GetComponent<hc::Rigidbody>()) {
    body->useGravity = false;
    body->drag = kFlightDrag;
    body->angularDrag = kFlightDrag;
  }
}

void FlyController::ShowControls(bool flying) {
  for (const hc::Ref<hc::GameObject>& control : Controlbtns)
    if (control) control->SetActive(!flying);
  // Only the image component is disabled here, while the other controls have their whole object
  // switched off.
  if (GrappleBtn) GrappleBtn->setEnabled(!flying);
  if (Flyingupdpwn) Flyingupdpwn->SetActive(flying);
  if (flyon) flyon->SetActive(!flying);
  if (flyoff) flyoff->SetActive(flying);
}

void FlyController::FlyStart() {
  isflying = true;
  auto* body = GetComponent<hc::Rigidbody>();
  auto* motor = GetComponent<hc::character::ThirdPersonMotor>();
  if (body) body->useGravity = false;
  if (motor) {
    motor->isGrounded = false;
    motor->groundDetectionDistance = 0;
  }
  if (body) {
    body->drag = kFlightDrag;
    body->angularDrag = kFlightDrag;
  }
  if (auto* animator = GetComponent<hc::Animator>()) animator->Play("Fly");
  ShowControls(true);
  if (tpInput) tpInput->ChangeCameraState("Flying", true);
  OnFly.Invoke();
}

void FlyController::FlyStop() {
  auto* animator = GetComponent<hc::Animator>();
  if (animator) animator->Play("Roll");
  // Cleared so that the next Update does not put the flight settings back over those restored
  // here.
  isflying = false;
  auto* body = GetComponent<hc::Rigidbody>();
  if (body) body->useGravity = true;
  if (auto* motor = GetComponent<hc::character::ThirdPersonMotor>())
    motor->groundDetectionDistance = kGroundDetectionDistance;
  // FlyStart saves nothing, so the body gets these fixed values whatever it had before.
  if (body) {
    body->drag = 0;
    body->angularDrag = kAngularDrag;
  }
  if (animator) animator->Play("Free Movement");
  ShowControls(false);
  if (tpInput) tpInput->ChangeCameraState("Default", true);
  OnFlyExit.Invoke();
}
