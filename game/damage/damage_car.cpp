/*
 * The first collision with an object tagged as ground sets a flag and schedules the explosion;
 * later touches find the flag set and neither restart the delay nor schedule a second one.
 */
#include "game/damage/damage_car.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "game/damage/explode_game_object.h"

namespace {
constexpr int kHealthOnPull = 5;
constexpr float kExplodeAfter = 1;  // seconds after the first touch of the ground
}  // namespace

void DamageCar::Awake() {
  // This lookup replaces anything assigned to vHealth beforehand.
  vHealth = GetComponentInChildren<hc::character::HealthController>();
  if (vHealth) vHealth->ChangeHealth(kHealthOnPull);
}

void DamageCar::OnCollisionEnter(const hc::Collision& collision) {
  const hc::GameObject* other = collision.gameObject();
  if (isTriggered || !other || !other->CompareTag("Ground")) return;
  isTriggered = true;
  // The method is named by a string, so a rename has to change this text too.
  Invoke("InvokeDestroy", kExplodeAfter);
}

void DamageCar::InvokeDestroy() {
  if (ExplodeGameObject* wreck = GetComponent<ExplodeGameObject>()) wreck->Explode();
}
