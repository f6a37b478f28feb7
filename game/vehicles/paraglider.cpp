/*
 * Start caches the motor on the same object; Update compares strictly, so exactly 5 leaves "Rise"
 * false.
 */
#include "game/vehicles/paraglider.h"

#include "engine/core/game_object.h"

namespace {
constexpr float kRiseSpeed = 5;  // miles per hour
}

void Paraglider::Start() { carMotor = GetComponent<CarMotor>(); }

void Paraglider::Update() {
  if (paraglider && carMotor) paraglider->SetBool("Rise", carMotor->velocity > kRiseSpeed);
}
