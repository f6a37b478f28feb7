#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/joint_spring.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/wheel_friction_curve.h"

namespace hc {

class Collider;
class PhysicsWorld;
class Rigidbody;

// Where a wheel touches the ground. Forward and sideways slip are the tyre's, in the curves'
// units; force is the suspension load in newtons.
struct WheelHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  Vec3 forwardDir{0, 0, 0};
  Vec3 sidewaysDir{0, 0, 0};
  float force = 0;
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Ref<Collider> collider;
};

// A wheel on a child object of a rigid body: every step a ray from the object's position (plus
// `center`) down its up axis finds the ground within `suspensionDistance + radius`; the spring
// carries the body's share of weight (so the car rests at the target position), and the tyre
// pushes along the ground with the motor and brakes and holds it sideways, each up to the grip
// its friction curve gives for the load. Forces act at `forceAppPointDistance` above the
// bottom of the wheel.
class WheelCollider final : public Component {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float mass = 20;
  float wheelDampingRate = 0.25f;
  float suspensionDistance = 0.3f;
  float forceAppPointDistance = 0;
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;  // degrees about the wheel's up axis

  bool isGrounded() const { return grounded_; }
  // False (and `hit` untouched) while the wheel is in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre on its suspension and its rotation with steering and spin.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  float rpm() const;
  // The share of the body's mass this wheel carries.
  float sprungMass() const { return sprungMass_; }
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void ResolveBody(PhysicsWorld& world);
  // Whether this step rolls on the ground at all: a wheel without a dynamic body or size spins.
  bool Rolls(float step) const;
  // The ray down the suspension that finds the ground under a wheel that rolls.
  physics_query::RayQuery GroundRay(PhysicsWorld& world) const;
  // One step on what the ground ray found (null for a wheel that does not roll).
  void Step(PhysicsWorld& world, float step, const physics_query::RayAnswer* ground);
  void SpinFreely(float step);

  Rigidbody* body_ = nullptr;
  std::uint64_t bodyEpoch_ = 0;
  bool registered_ = false;
  bool grounded_ = false;
  WheelHit hit_;
  float compression_ = 0;
  float sprungMass_ = 0;
  float angularVelocity_ = 0;  // radians per second
  float spinAngle_ = 0;        // degrees
};

}  // namespace hc
