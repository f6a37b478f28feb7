#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/pose.h"

class btRigidBody;
class btTypedConstraint;

namespace hc {

class PhysicsWorld;
class Rigidbody;

// Base of the joints: it ties the rigid body on its own object to `connectedBody` (to the world
// when that is empty) at `anchor`, with `axis` as the joint's main axis, both in the own
// object's local space. Where the connected body holds the joint is fixed when the joint first
// joins the world, from how the two lie then. A joint whose connected body was set and is gone
// holds nothing. The two bodies do not collide with each other unless `enableCollision`.
class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0, 0, 0};
  Vec3 axis{1, 0, 0};
  bool enableCollision = false;

  ~Joint() override;

  // Whether the joint acts in the world now.
  bool isActing() const { return inWorld_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint();
  btTypedConstraint* constraint() const { return constraint_.get(); }
  // The Bullet constraint between the two frames, in each body's centre-of-mass space; the
  // frames' x axis is `axis`.
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own,
                                                              btRigidBody& other,
                                                              const Pose& ownFrame,
                                                              const Pose& otherFrame) const = 0;
  // The frames' y axis (made square to `axis`); any square direction by default.
  virtual Vec3 secondaryAxis() const;

 private:
  friend class PhysicsWorld;

  // Both bodies are in the world, so the constraint can be made.
  bool Ready() const;
  // Makes the constraint from the bodies' layout now; null when it cannot act.
  std::unique_ptr<btTypedConstraint> Build();

  std::unique_ptr<btTypedConstraint> constraint_;
  bool registered_ = false;
  bool inWorld_ = false;
  // The joint's frame in the own body's and the connected body's transform space (unscaled).
  bool framesFixed_ = false;
  Pose ownFrame_;
  Pose otherFrame_;
};

}  // namespace hc
