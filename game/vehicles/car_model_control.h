#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/mesh_collider.h"
#include "game/vehicles/car_motor.h"
#include "game/vehicles/entry_point.h"

// The enterable places of a car, on its root object, and the swing of their doors while a
// character gets in or out. Characters pick the car by its mesh collider.
class CarModelControl : public hc::Component {
 public:
  // Passed to the animator of the character that gets in, as "VehicleType".
  std::int32_t vehicleType = 0;
  std::vector<EntryPoint> entryPoints;
  hc::Ref<CarMotor> carMotor;
  hc::Ref<hc::MeshCollider> collider;

  void Start() override;
  void LateUpdate() override;
};
