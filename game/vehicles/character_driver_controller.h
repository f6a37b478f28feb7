#pragma once

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/physics/raycast_hit.h"

// A mouse-driven character rig: the left button sets where it walks on the floor, the right
// button makes it act toward the clicked point, and typed letters play reactions ("p" pain,
// "a"/"b"/"c" deaths, "n" non-combat). It steers the character's animator and turns the
// character toward its goal; the animation does the walking.
class CharacterDriverController : public hc::Component {
 public:
  // Its collider is what clicks are tested against.
  hc::Ref<hc::GameObject> floorPlane;
  std::int32_t WeaponState = 0;
  bool wasAttacking = false;
  hc::Vec3 movementTargetPosition{0, 0, 0};
  hc::Vec3 attackPos{0, 0, 0};
  hc::Vec3 lookAtPos{0, 0, 0};
  bool rightButtonDown = false;

  void Start() override;
  void LateUpdate() override;

 private:
  // The main camera's ray through the mouse against the floor's collider.
  bool RaycastFloor();
  void PlayTypedReaction();

  hc::Ref<hc::Animator> animator;
  float rotateSpeed = 20;
  float gravity = 5;
  hc::RaycastHit hit;
  hc::Ray ray;
};
