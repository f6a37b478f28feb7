#pragma once

#include "engine/physics/joint.h"

namespace hc {

// A ball joint with limits, for shoulders, hips and necks: the own body's `axis` may swing away
// from where it lay by up to `swingLimit1` degrees towards `swingAxis` and `swingLimit2` degrees
// towards the third axis, and twist about itself by up to `twistLimit` degrees either way.
class ConeTwistJoint final : public Joint {
 public:
  Vec3 swingAxis{0, 1, 0};
  float swingLimit1 = 45;
  float swingLimit2 = 45;
  float twistLimit = 20;

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                      const Pose& ownFrame,
                                                      const Pose& otherFrame) const override;
  Vec3 secondaryAxis() const override { return swingAxis; }
};

}  // namespace hc
