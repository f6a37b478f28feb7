#include "engine/physics/cone_twist_joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_convert.h"

namespace hc {

std::unique_ptr<btTypedConstraint> ConeTwistJoint::CreateConstraint(btRigidBody& own,
                                                                    btRigidBody& other,
                                                                    const Pose& ownFrame,
                                                                    const Pose& otherFrame) const {
  // Bullet twists about the frames' x axis; its first swing turns that axis towards their y axis.
  auto cone = std::make_unique<btConeTwistConstraint>(own, other, bullet::ToBt(ownFrame),
                                                      bullet::ToBt(otherFrame));
  cone->setLimit(glm::radians(swingLimit1), glm::radians(swingLimit2), glm::radians(twistLimit));
  return cone;
}

}  // namespace hc
