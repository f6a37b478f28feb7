#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "kits/character/health_controller.h"

// Added to a vehicle that the hero has flung: one second after its first touch of the "Ground"
// it explodes, however it bounces on.
class DamageCar final : public hc::Component {
 public:
  hc::Ref<hc::character::HealthController> vHealth;
  bool isTriggered = false;

  // Explodes the vehicle's ExplodeGameObject, if it has one.
  void InvokeDestroy();

  void Awake() override;
  void OnCollisionEnter(const hc::Collision& collision) override;
};
