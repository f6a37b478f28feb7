#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "kits/vehicle/wheeled_vehicle.h"

// Turns a city vehicle into a wreck on demand: strips its driving, spawns the explosion effect,
// throws the body up, burns its paint, blows its wheels off sideways as loose bodies, and removes
// the wreck 5.35 seconds later, keeping the traffic's vehicle count right.
class ExplodeGameObject final : public hc::Component {
 public:
  hc::MaterialPtr matDestroy;   // given to the blown-off wheels
  std::string explodeParticle;  // template of the explosion effect
  hc::Ref<hc::vehicle::CarController> vehicleControl;
  // Back left, back right, front left, front right.
  std::vector<hc::Ref<hc::GameObject>> wheels;
  hc::Event<> OnExplode;
  hc::Ref<hc::GameObject> components;  // a part of the vehicle removed by the explosion
  bool canDestroyWheels = true;

  bool exploded() const { return exploded_; }

  // Wrecks the vehicle, once.
  void Explode();
  // Strips the car controller, traffic AI, hand-over parts and wheel colliders; the body is left
  // weighing 1 kg.
  void DestroyVehicleComponents();
  // Delayed from Explode: sends the wheels flying, each to its own side.
  void DestroyWheels();

  void Start() override;
  void OnDestroy() override;

 private:
  bool exploded_ = false;
  std::optional<float> clearDistance_;  // of the vehicle's traffic remover, if it has one
};
