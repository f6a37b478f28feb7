#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/ray.h"
#include "engine/physics/collision_object_info.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/pose.h"
#include "engine/physics/raycast_hit.h"

class btCollisionObject;
class btCollisionShape;

namespace hc {

class PhysicsWorld;
class Rigidbody;

// Base of every collider: a shape placed by its object's transform, sized by the object's world
// scale. Colliders on a rigid body's object or its descendants move with that body as one shape;
// colliders without a body are static. A trigger reports overlaps and never pushes.
// The fields may change at any time; the world applies them before the next step.
class Collider : public Component {
 public:
  bool isTrigger = false;
  PhysicsMaterial material;

  ~Collider() override;

  // The body this collider moves with: the nearest enabled one on its object or a parent.
  Rigidbody* attachedRigidbody() const { return body_; }
  // Tests the ray against this collider alone, where its transform puts it now.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // World-space box around the collider; empty at the object's position while disabled.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider();

  // The fields that shape the collider, packed for change detection.
  using ShapeKey = std::array<float, 8>;
  virtual ShapeKey shapeKey() const = 0;
  // Builds the shape around its own origin for the object's absolute world scale. `convexOnly`:
  // the collider is part of a dynamic body, which cannot use a concave shape.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale,
                                                        bool convexOnly) const = 0;
  // The shape's origin in the object's local space.
  virtual Vec3 shapeCenter() const = 0;
  // A character controller stands upright whatever its rotation and moves like a body.
  virtual bool isCharacter() const { return false; }

  // Where the shape is in the world now, from the transform.
  Pose ShapePose() const;
  // The shape as last built; null before the collider first joined the world.
  const btCollisionShape* shape() const { return shape_.get(); }
  const btCollisionObject* ownObject() const { return object_.get(); }
  // Whether the collider is in the world now.
  bool homed() const { return homed_; }
  // Applies changed fields and a moved transform to the collider's own object.
  void SyncOwnObject(PhysicsWorld& world);
  // Rebuilds the shape now rather than at the next step (for changes made through methods).
  void ApplyShapeChange();

 private:
  friend class ContactTracker;
  friend class PhysicsWorld;
  friend class Rigidbody;

  Vec3 AbsoluteScale() const;
  bool ShapeOutdated(bool convexOnly, bool checkScale) const;
  void BuildShape(bool convexOnly);
  bool solidPartOfBody() const { return body_ && !appliedTrigger_; }
  // The collider's own Bullet object (static, trigger or character), in and out of the world.
  void AttachOwnObject(PhysicsWorld& world);
  void DetachOwnObject(PhysicsWorld& world);
  void ApplyMaterial(btCollisionObject& object);

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  CollisionObjectInfo info_;
  Rigidbody* body_ = nullptr;
  bool registered_ = false;
  bool homed_ = false;
  bool objectInWorld_ = false;
  std::size_t worldSlot_ = 0;
  ShapeKey appliedKey_{};
  Vec3 appliedScale_{1, 1, 1};
  bool appliedConvexOnly_ = false;
  bool appliedTrigger_ = false;
  PhysicsMaterial appliedMaterial_;
  std::uint64_t syncedVersion_ = 0;
  Pose bodyLocal_;  // placement in the body's frame, for a solid part of a body
  int pairCount_ = 0;
};

}  // namespace hc
