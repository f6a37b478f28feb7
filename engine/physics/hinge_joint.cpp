/*
 * Builds a Bullet hinge between two bodies and reads its angle back. The joint's frames carry the
 * axis on x, so both get the same quarter turn to put it on Bullet's z; the public angles are
 * degrees, Bullet's are radians.
 */
#include "engine/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_convert.h"

namespace hc {

namespace {
// Bullet turns a hinge about its frames' z axis; the joint's frames carry the axis on x.
Pose AxisOnZ() { return {vec3::zero, AngleAxis(90, vec3::up)}; }
}  // namespace

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own,
                                                                btRigidBody& other,
                                                                const Pose& ownFrame,
                                                                const Pose& otherFrame) const {
  auto hinge = std::make_unique<btHingeConstraint>(own, other, bullet::ToBt(ownFrame * AxisOnZ()),
                                                   bullet::ToBt(otherFrame * AxisOnZ()));
  if (useLimits) hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
  return hinge;
}

float HingeJoint::angle() const {
  if (!isActing()) return 0;
  // The cast holds because CreateConstraint makes no other kind of constraint.
  auto& hinge = static_cast<btHingeConstraint&>(*constraint());
  return glm::degrees(hinge.getHingeAngle());
}

}  // namespace hc
