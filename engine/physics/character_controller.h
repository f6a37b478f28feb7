#pragma once

#include "engine/physics/collider.h"

namespace hc {

// Which sides of a character controller touched something during its last Move.
enum CollisionFlags : int {
  kCollidedNone = 0,
  kCollidedSides = 1 << 0,
  kCollidedAbove = 1 << 1,
  kCollidedBelow = 1 << 2,
};

// An upright capsule moved only by Move: it sweeps through the world, stops at solid colliders
// (static or moving) and slides along them, climbs steps up to `stepOffset` and slopes up to
// `slopeLimit` degrees. It pushes nothing itself; dynamic bodies bump into it, and it sets off
// triggers like a body does.
class CharacterController final : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45;
  float stepOffset = 0.3f;
  // Gap kept from the surfaces it touches.
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  // Moves the transform by at most `motion`; does nothing while disabled.
  CollisionFlags Move(const Vec3& motion);
  bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The distance the last Move covered over the time it stood for.
  Vec3 velocity() const { return velocity_; }

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeCenter() const override { return center; }
  bool isCharacter() const override { return true; }

 private:
  enum class Pass { Up, Side, Down };
  // One leg of a move: sweeps and slides for up to four contacts; returns the distance gained
  // along `motion`'s direction.
  float Slide(PhysicsWorld& world, Vec3& position, const Vec3& motion, Pass pass, int& flags) const;
  void Depenetrate(PhysicsWorld& world, Vec3& position) const;
  bool Walkable(const Vec3& normal) const;
  float Gap() const;

  CollisionFlags flags_ = kCollidedNone;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace hc
