#pragma once

#include "engine/physics/joint.h"

namespace hc {

// A hinge: the bodies turn about `axis` only, within [minAngle, maxAngle] degrees when
// `useLimits`. The angle is 0 as they lay when the joint joined the world and grows as the own
// body turns about +axis (right-handed) against the connected one.
class HingeJoint final : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -45;
  float maxAngle = 45;

  // The current angle about the axis, degrees; 0 while the joint does not act.
  float angle() const;

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                      const Pose& ownFrame,
                                                      const Pose& otherFrame) const override;
};

}  // namespace hc
