#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace hc {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sweep hit.
struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Ref<Collider> collider;

  // The body the hit collider moves with, or null.
  Rigidbody* rigidbody() const;
  // The body's transform when the collider has one, else the collider's own.
  Transform* transform() const;
};

}  // namespace hc
