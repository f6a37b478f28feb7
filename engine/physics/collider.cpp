/*
 * Keeps a collider's Bullet shape and object in step with its fields and transform. BuildShape
 * records the key, scale and convex setting it built from, and ShapeOutdated compares them with
 * the current values to tell whether a rebuild is due. AttachOwnObject puts the collider's own
 * object into the world and SyncOwnObject refreshes it, using the stored transform version to
 * notice movement. A solid part of a body instead hands shape changes to that body's Rebuild.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace hc {

using bullet::ToBt;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}

// Disabling leaves ignored pairs in place; they go here, with the collider.
void Collider::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->rules().Forget(*this);
}

Pose Collider::ShapePose() const {
  const Transform* t = transform();
  if (isCharacter()) return {t->TransformPoint(shapeCenter()), QuatIdentity()};
  return {t->TransformPoint(shapeCenter()), t->rotation()};
}

Vec3 Collider::AbsoluteScale() const { return glm::abs(transform()->lossyScale()); }

// Callers pass checkScale as false when the transform has not changed, which saves computing the
// world scale.
bool Collider::ShapeOutdated(bool convexOnly, bool checkScale) const {
  if (!shape_ || shapeKey() != appliedKey_ || convexOnly != appliedConvexOnly_) return true;
  return checkScale && glm::length(AbsoluteScale() - appliedScale_) > 1e-6f;
}

void Collider::BuildShape(bool convexOnly) {
  appliedKey_ = shapeKey();
  appliedScale_ = AbsoluteScale();
  appliedConvexOnly_ = convexOnly;
  shape_ = CreateShape(appliedScale_, convexOnly);
  shape_->setUserPointer(this);
}

void Collider::ApplyMaterial(btCollisionObject& object) {
  appliedMaterial_ = material;
  object.setFriction(material.friction);
  object.setRestitution(material.bounciness);
}

void Collider::AttachOwnObject(PhysicsWorld& world) {
  if (ShapeOutdated(false, true)) BuildShape(false);
  if (!object_) object_ = std::make_unique<btCollisionObject>();
  bool moving = body_ != nullptr || isCharacter();
  // Bullet keeps only the address of info_, and CollisionObjectInfo::Of reads it back, so it has
  // to outlive the object's time in the world.
  info_ = {body_, this, moving, false};
  object_->setUserPointer(&info_);
  object_->setCollisionShape(shape_.get());
  // The object is reused when the collider is attached again, perhaps as another kind, so the old
  // kind's flags are cleared first.
  int flags = object_->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (appliedTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object_->setCollisionFlags(flags);
  // Fixed objects sleep so that resting bodies next to them cost nothing.
  object_->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  ApplyMaterial(*object_);
  object_->setWorldTransform(ToBt(ShapePose()));
  syncedVersion_ = transform()->version();
  world.InsertObject(*object_, moving);
  objectInWorld_ = true;
}

void Collider::DetachOwnObject(PhysicsWorld& world) {
  if (!objectInWorld_) return;
  world.RemoveObject(*object_);
  objectInWorld_ = false;
}

// Needs an object made by AttachOwnObject, as object_ is used without a check.
void Collider::SyncOwnObject(PhysicsWorld& world) {
  // A trigger riding on a body sleeps and wakes with it.
  if (body_ && !isCharacter()) {
    object_->forceActivationState(body_->IsAwake() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }
  std::uint64_t version = transform()->version();
  bool moved = version != syncedVersion_;
  if (ShapeOutdated(false, moved)) {
    // BuildShape frees the old shape while the object still points at it, so the object leaves the
    // world first and returns with the new shape.
    world.RemoveObject(*object_);
    BuildShape(false);
    object_->setCollisionShape(shape_.get());
    world.InsertObject(*object_, info_.moving);
    moved = true;
  }
  if (moved) {
    object_->setWorldTransform(ToBt(ShapePose()));
    // Refreshes the broadphase box now, so that queries made before the next step look in the new
    // place.
    world.bullet().updateSingleAabb(object_.get());
    syncedVersion_ = version;
    if (!object_->isActive()) world.SleepingObjectMoved(*object_);
  }
  if (!(material == appliedMaterial_)) ApplyMaterial(*object_);
}

void Collider::ApplyShapeChange() {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world || !homed_) return;
  // A solid part has its shape inside the body's, so the body must be rebuilt for the change to
  // count.
  if (solidPartOfBody()) {
    body_->Rebuild(*world);
  } else {
    SyncOwnObject(*world);
  }
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!homed_) return false;
  // The body's object only stands in as the hit object; the ray is still tested against this
  // collider's own shape and pose.
  const btCollisionObject* object = solidPartOfBody() ? body_->bulletBody() : object_.get();
  return physics_query::RayAgainst(*this, *object, *shape_, ShapePose(), ray.origin, ray.direction,
                                   maxDistance, hit);
}

Bounds Collider::bounds() const {
  if (!homed_) return {transform()->position(), vec3::zero};
  btVector3 min, max;
  shape_->getAabb(ToBt(ShapePose()), min, max);
  return Bounds::FromMinMax(bullet::ToVec3(min), bullet::ToVec3(max));
}

}  // namespace hc
