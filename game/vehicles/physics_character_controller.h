#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/raycast_hit.h"
#include "game/vehicles/car_model_control.h"

// The mouse-driven character that drives the physics car. A left click sets where it walks; a
// right click on a car picks that car's nearest entry point and walks there; on arrival it
// snaps onto the entry point, is parented to the car, tells its animator how to get in and, at
// the driver's place, gives the car a driver. A right click inside starts getting out; state
// behaviours on its animation states finish both. It moves by its animation's root motion; its
// capsule only pushes it down.
class PhysicsCharacterController : public hc::Component {
 public:
  hc::Ref<hc::CharacterController> physicsController;
  bool wasAttacking = false;
  // Standing: neither walking nor turning toward `lookAtPos`.
  bool stop = true;
  hc::Vec3 movementTargetPosition{0, 0, 0};
  hc::Vec3 attackPos{0, 0, 0};
  hc::Vec3 lookAtPos{0, 0, 0};
  std::vector<hc::Ref<CarModelControl>> cars;
  hc::Ref<CarModelControl> targetCar;
  // Walking to `targetCar`'s entry point to get in.
  bool usingCar = false;
  bool insideVehicle = false;
  // Index into `targetCar`'s entry points.
  std::int32_t entryPoint = 0;
  bool rightButtonDown = false;

  // The chosen entry point of `targetCar`, or null.
  EntryPoint* CurrentEntryPoint() const;

  void Start() override;
  void LateUpdate() override;

 private:
  void LeftClick();
  void RightClick();
  // Picks `car`'s entry point nearest to the character and walks there (or snaps onto it).
  void ChooseEntryPoint(CarModelControl& car);
  void Walk();
  void Arrive();
  void GetIn(EntryPoint& place);

  hc::Ref<hc::Animator> animator;
  float rotateSpeed = 50;
  // Units per second.
  float gravity = 5;
  hc::RaycastHit hit;
  hc::Ray ray;
};
