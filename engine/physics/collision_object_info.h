#pragma once

class btCollisionObject;

namespace hc {

class Collider;
class GameObject;
class Rigidbody;

// Broadphase groups: fixed objects only ever meet moving ones.
namespace collision_group {
inline constexpr int kMoving = 1 << 0;  // rigid bodies, their triggers, character controllers
inline constexpr int kFixed = 1 << 1;   // colliders without a body
inline constexpr int kMovingMask = kMoving | kFixed;
inline constexpr int kFixedMask = kMoving;
}  // namespace collision_group

// What a Bullet collision object of the world stands for; every one keeps this in its user
// pointer.
struct CollisionObjectInfo {
  Rigidbody* body = nullptr;     // the body it is or moves with
  Collider* collider = nullptr;  // set when it stands for exactly one collider
  bool moving = false;           // a body, a trigger of a body, or a character controller
  bool dynamic = false;          // a body that is not kinematic

  // The collider behind a contact or hit on child `index` of the object's shape.
  Collider* ColliderAt(int index) const;

  static const CollisionObjectInfo& Of(const btCollisionObject& object);
};

}  // namespace hc
