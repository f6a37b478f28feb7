/*
 * Ties a joint's life to the physics world and turns its anchor and axis into one frame per body.
 * Enabling registers it with the current world; Ready tells when both bodies are in, and Build
 * then passes centre-of-mass frames to the subclass's CreateConstraint.
 */
#include "engine/physics/joint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace hc {

namespace {

// A rotation whose x axis is `x` and whose y axis is `y` made square to it.
Quat FrameRotation(const Vec3& x, const Vec3& y) {
  const Vec3 ax = Normalized(x) == vec3::zero ? vec3::right : Normalized(x);
  Vec3 ay = Normalized(y - ax * glm::dot(y, ax));
  // When y is parallel to x the projection leaves nothing, so another direction is crossed with x;
  // the 0.9 test keeps that one clear of x itself.
  if (ay == vec3::zero) ay = Normalized(glm::cross(std::abs(ax.y) < 0.9f ? vec3::up : vec3::right, ax));
  const Vec3 az = glm::cross(ax, ay);
  return glm::normalize(glm::quat_cast(glm::mat3(ax, ay, az)));
}

}  // namespace

Joint::Joint() = default;
Joint::~Joint() = default;

Vec3 Joint::secondaryAxis() const {
  return std::abs(Normalized(axis).y) < 0.9f ? vec3::up : vec3::forward;
}

void Joint::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Joint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}

bool Joint::Ready() const {
  const Rigidbody* own = GetComponent<Rigidbody>();
  if (!own || !own->inWorld_) return false;
  // A body once set and now gone must not turn into a tie to the world.
  if (connectedBody.everSet()) return connectedBody && connectedBody->inWorld_;
  return true;
}

std::unique_ptr<btTypedConstraint> Joint::Build() {
  Rigidbody& own = *GetComponent<Rigidbody>();
  Rigidbody* other = connectedBody.get();
  const Pose ownPose = own.TransformPose();
  // Fixed once, so a rebuild keeps the first layout even if the bodies have moved since.
  if (!framesFixed_) {
    const Transform& t = *transform();
    const Pose world{t.TransformPoint(anchor),
                     FrameRotation(t.TransformDirection(axis), t.TransformDirection(secondaryAxis()))};
    ownFrame_ = ownPose.Inverse() * world;
    otherFrame_ = other ? other->TransformPose().Inverse() * world : world;
    framesFixed_ = true;
  }
  // Bullet measures from the centre of mass: a frame at y 1 with the centre at y 0.4 lands at y
  // 0.6.
  const Pose ownCom = Pose{-own.com_, QuatIdentity()} * ownFrame_;
  const Pose otherCom = other ? Pose{-other->com_, QuatIdentity()} * otherFrame_ : otherFrame_;
  btRigidBody& otherBody = other ? *other->body_ : btTypedConstraint::getFixedBody();
  return CreateConstraint(*own.body_, otherBody, ownCom, otherCom);
}

}  // namespace hc
