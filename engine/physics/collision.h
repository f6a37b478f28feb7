#pragma once

#include <vector>

#include "engine/core/math.h"

namespace hc {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch. The normal points from the other collider towards this
// one; a negative separation is a penetration depth.
struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision callback receives, seen from the receiving side. Its pointers are valid for
// the duration of the callback.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null
  // Velocity of this side's body minus the other's, as they were before the step.
  Vec3 relativeVelocity{0, 0, 0};
  // Total impulse the contact applied to this side during the step.
  Vec3 impulse{0, 0, 0};
  std::vector<ContactPoint> contacts;  // empty for an exit

  // The other side's body object, or its collider's object when it has no body.
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace hc
