/*
 * Keeps a Bullet body in step with a component's fields, transform and colliders. Before a step,
 * SyncBeforeStep either rebuilds the shape or applies just the settings that differ from applied_,
 * then carries out teleports and requested moves. After it, SyncAfterStep damps the velocities,
 * writes the pose to the transform and records the transform's version, so that its own write
 * isn't taken for a teleport. Bullet places a body at its centre of mass, the transform at its
 * origin; com_ is the offset between them and is applied in each direction.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace hc {

using bullet::ToBt;
using bullet::ToVec3;

namespace {
constexpr float kMinMass = 1e-7f;
// A body without colliders still needs some inertia: that of a unit cube.
constexpr float kBareInertiaPerMass = 1.0f / 6.0f;
}  // namespace

// Bullet holds a plain pointer to the shape, so compound_ is made before the body. With no motion
// state, poses pass through the world transform directly.
Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound_.get(),
                                                btVector3(1, 1, 1) * kBareInertiaPerMass);
  body_ = std::make_unique<btRigidBody>(info);
  info_.body = this;
  info_.moving = true;
  info_.dynamic = true;
  body_->setUserPointer(&info_);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Rigidbody::OnDisable() {
  // Find rather than Current: disabling must not create a world just to leave it.
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}

// ---- state ----

Vec3 Rigidbody::velocity() const { return ToVec3(body_->getLinearVelocity()); }

void Rigidbody::setVelocity(const Vec3& v) {
  body_->setLinearVelocity(ToBt(v));
  // Bullet doesn't move sleeping bodies, so a new velocity has to wake this one; zero lets it
  // sleep on.
  if (v != vec3::zero) body_->activate();
}

Vec3 Rigidbody::angularVelocity() const { return ToVec3(body_->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const Vec3& w) {
  body_->setAngularVelocity(ToBt(w));
  if (w != vec3::zero) body_->activate();
}

Vec3 Rigidbody::position() const {
  if (!inWorld_) return transform()->position();
  Pose frame = bullet::ToPose(body_->getWorldTransform());
  // The origin lies at -com_ in Bullet's frame: with com_ (0, 1, 0), no rotation and the frame at
  // height 5, the result is height 4.
  return frame.Apply(-com_);
}

Quat Rigidbody::rotation() const {
  if (!inWorld_) return transform()->rotation();
  return bullet::ToQuat(body_->getWorldTransform().getRotation());
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  com_ = local;
  comExplicit_ = true;
  // Child offsets and inertia are relative to the centre of mass, so a new centre needs a rebuild.
  // An unregistered body just keeps the value.
  if (PhysicsWorld* world = PhysicsWorld::Find(); world && registered_) Rebuild(*world);
}

void Rigidbody::ResetCenterOfMass() {
  comExplicit_ = false;
  if (PhysicsWorld* world = PhysicsWorld::Find(); world && registered_) Rebuild(*world);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (!inWorld_) return TransformPose().Apply(com_);
  return ToVec3(body_->getCenterOfMassPosition());
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // Bullet expects the offset from the centre of mass, in world axes.
  btVector3 rel = ToBt(worldPoint) - body_->getCenterOfMassPosition();
  return ToVec3(body_->getVelocityInLocalPoint(rel));
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }
bool Rigidbody::IsAwake() const { return body_->isActive(); }

void Rigidbody::Sleep() {
  // Kinematic bodies are held in DISABLE_DEACTIVATION and don't sleep.
  if (applied_.kinematic) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { body_->activate(true); }

// ---- forces ----

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  // A zero force returns early so that it can't wake a sleeping body.
  if (!inWorld_ || applied_.kinematic || force == vec3::zero) return;
  btVector3 f = ToBt(force);
  // For mass 2, a vector of length 10 and a step of 0.02, the speed gained is 0.1 for Force, 0.2
  // for Acceleration, 5 for Impulse and 10 for VelocityChange.
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Acceleration: body_->applyCentralForce(f * BodyMass()); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // Bullet's apply calls respect frozen axes themselves; a velocity set directly needs the
      // factor here.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  AddForce(rotation() * localForce, mode);
}

// Gives the torque that causes angular acceleration v: turns v into the body's axes, divides by
// the inverse inertia and turns back. An inverse of 0.5 makes 3 into 6; an inverse of 0 gives 0
// instead of a division by zero.
Vec3 Rigidbody::WorldInertia(const Vec3& v) const {
  const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
  btVector3 inv = body_->getInvInertiaDiagLocal();
  btVector3 local = basis.transpose() * ToBt(v);
  for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
  return ToVec3(basis * local);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!inWorld_ || applied_.kinematic || torque == vec3::zero) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration: body_->applyTorque(ToBt(WorldInertia(torque))); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!inWorld_ || applied_.kinematic || force == vec3::zero) return;
  btVector3 f = ToBt(force);
  // The offset from the centre of mass makes the push turn the body as well as move it.
  btVector3 rel = ToBt(worldPoint) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, rel); break;
    case ForceMode::Acceleration: body_->applyForce(f * BodyMass(), rel); break;
    case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
    // The centre gains the full velocity change whatever the mass; the added spin still depends on
    // the inertia.
    case ForceMode::VelocityChange: body_->applyImpulse(f * BodyMass(), rel); break;
  }
  body_->activate();
}

float Rigidbody::BodyMass() const {
  // Reads the mass Bullet holds, which lags behind the field until settings are applied. Kinematic
  // bodies have inverse mass 0 and give 0.
  float inverse = body_->getInvMass();
  return inverse > 0 ? 1.0f / inverse : 0.0f;
}

// Inverts the speed a unit impulse gives the point: the inverse mass plus a turning term from the
// lever arm. With 0.5 for each, the result is 1. `direction` must have unit length.
float Rigidbody::EffectiveMass(const Vec3& point, const Vec3& direction) const {
  btVector3 arm = (ToBt(point) - body_->getCenterOfMassPosition()).cross(ToBt(direction));
  btScalar k = body_->getInvMass() + arm.dot(body_->getInvInertiaTensorWorld() * arm);
  return k > 0 ? 1.0f / k : 0.0f;
}

// Moves are only noted here; SyncBeforeStep consumes them, so the last call before a step wins.
void Rigidbody::MovePosition(const Vec3& position) { movePosition_ = position; }
void Rigidbody::MoveRotation(const Quat& rotation) { moveRotation_ = glm::normalize(rotation); }

// ---- layout and settings ----

Pose Rigidbody::TransformPose() const { return {transform()->position(), transform()->rotation()}; }

Collider* Rigidbody::SolidAt(int index) const {
  if (solids_.empty()) return nullptr;
  // A lone collider's shape may be used without a compound and so have no child index; an index
  // out of range means the first collider.
  if (index < 0 || index >= static_cast<int>(solids_.size())) return solids_.front();
  return solids_[index];
}

void Rigidbody::AddSolid(PhysicsWorld& world, Collider& collider) {
  solids_.push_back(&collider);
  Rebuild(world);
}

void Rigidbody::RemoveSolid(PhysicsWorld& world, Collider& collider) {
  std::erase(solids_, &collider);
  // Rebuilding at once stops the body's shape from pointing at the removed collider's shape.
  Rebuild(world);
}

void Rigidbody::Rebuild(PhysicsWorld& world) {
  if (inWorld_) {
    // Bullet's cached contacts and bounds belong to the old shape, so the body leaves the world
    // before the shape changes.
    world.RemoveBodyObject(*body_);
    inWorld_ = false;
  }
  const bool convexOnly = !isKinematic;
  const Pose pose = TransformPose();
  const Pose toBody = pose.Inverse();
  float volume = 0;
  Vec3 weighted{0, 0, 0};
  for (Collider* solid : solids_) {
    Collider& c = *solid;
    if (c.ShapeOutdated(convexOnly, true)) c.BuildShape(convexOnly);
    c.bodyLocal_ = toBody * c.ShapePose();
    c.syncedVersion_ = c.transform()->version();
    btVector3 min, max;
    c.shape_->getAabb(btTransform::getIdentity(), min, max);
    btVector3 extent = max - min;
    // Bounding-box volume stands in for mass: volumes 1 at x = 0 and 2 at x = 3 put the centre at
    // x = 2.
    float v = extent.x() * extent.y() * extent.z();
    volume += v;
    weighted += c.bodyLocal_.position * v;
  }
  if (!comExplicit_) {
    if (volume > 0) {
      com_ = weighted / volume;
    } else {
      // Without volume there is nothing to weigh by, so the first collider's position serves.
      com_ = solids_.empty() ? vec3::zero : solids_.front()->bodyLocal_.position;
    }
  }

  // One collider at the centre of mass is used as it is; anything else becomes a compound.
  const Pose toCom = Pose{com_, QuatIdentity()}.Inverse();
  info_.collider = solids_.size() == 1 ? solids_.front() : nullptr;
  btCollisionShape* shape = nullptr;
  if (solids_.size() == 1 && NearlyEqual(toCom * solids_.front()->bodyLocal_, Pose{})) {
    shape = solids_.front()->shape_.get();
    compound_.reset();
  } else {
    compound_ = std::make_unique<btCompoundShape>();
    for (Collider* c : solids_)
      compound_->addChildShape(ToBt(toCom * c->bodyLocal_), c->shape_.get());
    shape = compound_.get();
  }
  // The former compound may already be destroyed, so the pointer is replaced before anything reads
  // the shape.
  body_->setCollisionShape(shape);

  // Clearing the record makes ApplySettings apply everything, as inertia depends on the new shape.
  applied_ = Applied{};
  ApplySettings(world);
  if (!solids_.empty()) solids_.front()->ApplyMaterial(*body_);
  syncedVersion_ = transform()->version();
  layoutDirty_ = false;
  if (registered_) {
    world.InsertBodyObject(*body_);
    inWorld_ = true;
  }
  // Comes after insertion, because Teleport refreshes the bounds only of a body in the world.
  Teleport(world, pose);
}

void Rigidbody::ApplySettings(PhysicsWorld& world) {
  const bool all = !applied_.valid || isKinematic != applied_.kinematic;
  if (all) {
    applied_.valid = true;
    applied_.kinematic = isKinematic;
    info_.dynamic = !isKinematic;
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // Forced, because a plain setActivationState can't leave DISABLE_DEACTIVATION.
    body_->forceActivationState(isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }
  // Mass precedes gravity: Bullet turns the acceleration into a force using the current mass.
  if (all || mass != applied_.mass) ApplyMass();
  if (all || useGravity != applied_.gravity) ApplyGravity(world.gravity());
  if (all || constraints != applied_.constraints) ApplyConstraints();
  if (all || sleepLinearThreshold != applied_.sleepLinear ||
      sleepAngularThreshold != applied_.sleepAngular) {
    applied_.sleepLinear = sleepLinearThreshold;
    applied_.sleepAngular = sleepAngularThreshold;
    body_->setSleepingThresholds(sleepLinearThreshold, sleepAngularThreshold);
  }
  // A body's colliders share the first one's material.
  if (!solids_.empty() && !(solids_.front()->material == solids_.front()->appliedMaterial_)) {
    solids_.front()->ApplyMaterial(*body_);
  }
}

void Rigidbody::ApplyMass() {
  // The raw field is recorded, not the clamped value, or a mass of 0 would look changed on each
  // sync.
  applied_.mass = mass;
  // Bullet treats mass 0 as immovable, so zero and negative masses become kMinMass.
  const float m = std::max(mass, kMinMass);
  if (applied_.kinematic) {
    body_->setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks massless bodies static; a kinematic one must stay movable.
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    btVector3 inertia = btVector3(1, 1, 1) * (m * kBareInertiaPerMass);
    if (!solids_.empty()) body_->getCollisionShape()->calculateLocalInertia(m, inertia);
    body_->setMassProps(m, inertia);
  }
  body_->updateInertiaTensor();
}

void Rigidbody::ApplyGravity(const Vec3& worldGravity) {
  applied_.gravity = useGravity;
  if (useGravity) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBt(worldGravity));
  } else {
    // The flag keeps Bullet from giving the body the world's gravity again when it is added or
    // that gravity changes.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::ApplyConstraints() {
  applied_.constraints = constraints;
  // A set bit gives factor 0: kFreezePositionY alone yields the linear factor (1, 0, 1).
  auto free = [&](int bit) { return (constraints & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(
      btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
  body_->setAngularFactor(
      btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
}

// ---- stepping ----

void Rigidbody::Teleport(PhysicsWorld& world, const Pose& pose) {
  btTransform frame = ToBt(pose * Pose{com_, QuatIdentity()});
  body_->setWorldTransform(frame);
  // Both transforms are set so that Bullet derives no velocity from the jump of a kinematic body.
  // Dynamic bodies keep the velocity they had.
  body_->setInterpolationWorldTransform(frame);
  body_->updateInertiaTensor();
  if (!applied_.kinematic) body_->activate(true);
  if (inWorld_) world.bullet().updateSingleAabb(body_.get());
}

void Rigidbody::SyncBeforeStep(PhysicsWorld& world) {
  bool rebuild = layoutDirty_ || isKinematic != applied_.kinematic;
  for (std::size_t i = 0; !rebuild && i < solids_.size(); ++i) {
    Collider& c = *solids_[i];
    std::uint64_t version = c.transform()->version();
    bool moved = version != c.syncedVersion_;
    if (c.ShapeOutdated(!isKinematic, moved)) {
      rebuild = true;
    } else if (moved && c.gameObject() != gameObject()) {
      // A child carried along by the body keeps its relative placement and needs no rebuild; one
      // moved on its own does.
      rebuild = !NearlyEqual(TransformPose().Inverse() * c.ShapePose(), c.bodyLocal_);
    }
    c.syncedVersion_ = version;
  }
  if (rebuild) {
    Rebuild(world);
  } else {
    ApplySettings(world);
    std::uint64_t version = transform()->version();
    // A version not recorded here means the transform was moved from elsewhere.
    if (version != syncedVersion_) {
      Teleport(world, TransformPose());
      syncedVersion_ = version;
    }
  }

  if (movePosition_ || moveRotation_) {
    // Runs after the transform sync, so a requested move wins. The half not requested keeps the
    // body's current value.
    Pose target{movePosition_.value_or(position()), moveRotation_.value_or(rotation())};
    movePosition_.reset();
    moveRotation_.reset();
    if (applied_.kinematic) {
      // Only the world transform moves: Bullet derives the velocity that pushes others.
      body_->setWorldTransform(ToBt(target * Pose{com_, QuatIdentity()}));
      // The transform follows only after the step, in SyncAfterStep.
      kinematicTarget_ = target;
    } else {
      Teleport(world, target);
    }
  }
  stepStartVelocity_ = velocity();
}

void Rigidbody::SyncAfterStep(float step) {
  if (applied_.kinematic) {
    if (kinematicTarget_) {
      transform()->SetPositionAndRotation(kinematicTarget_->position, kinematicTarget_->rotation);
      kinematicTarget_.reset();
      syncedVersion_ = transform()->version();
    }
    return;
  }
  // A sleeping body hasn't moved, so its transform and version stay untouched.
  if (!body_->isActive()) return;

  // Drag 5 with step 0.02 scales by 1 / 1.1, about 0.91; for drag of zero or more the factor can't
  // reverse the motion.
  body_->setLinearVelocity(body_->getLinearVelocity() * (1.0f / (1.0f + drag * step)));
  btVector3 w = body_->getAngularVelocity() * (1.0f / (1.0f + angularDrag * step));
  btScalar speed = w.length();
  // A speed of 14 under a limit of 7 halves w.
  if (speed > maxAngularVelocity && speed > 0) w *= maxAngularVelocity / speed;
  body_->setAngularVelocity(w);

  Pose pose = bullet::ToPose(body_->getWorldTransform()) * Pose{-com_, QuatIdentity()};
  transform()->SetPositionAndRotation(pose.position, pose.rotation);
  syncedVersion_ = transform()->version();
  // Children moved along with the transform; recording their versions spares the next sync from
  // checking them as moved.
  for (Collider* c : solids_) c->syncedVersion_ = c->transform()->version();
}

}  // namespace hc
