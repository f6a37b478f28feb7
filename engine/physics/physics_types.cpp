/*
 * Describes the physics components to the engine's type registry, with one builder chain per
 * component that ends in Register(). Field ties a name to a pointer to a data member, while
 * Property ties a name to a small lambda that reads a value through a getter. The two types used
 * as bases, Collider and Joint, have their chains ahead of the types that name them. The names are
 * string literals, so renaming a C++ member leaves its registered name as it was.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"

namespace hc {

// A member added to one of these components gets no entry by itself; it needs its own line in the
// chain here.
void RegisterPhysicsTypes() {
  // The last three entries are computed by getters, and their lambdas take a const body and return
  // a value, so they offer no way to write.
  TypeBuilder<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .Field("sleepLinearThreshold", &Rigidbody::sleepLinearThreshold)
      .Field("sleepAngularThreshold", &Rigidbody::sleepAngularThreshold)
      .Property("velocity", [](const Rigidbody& r) { return r.velocity(); })
      .Property("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); })
      .Property("centerOfMass", [](const Rigidbody& r) { return r.centerOfMass(); })
      .Register();
  // The shared entries sit here once, and the chains with Base<Collider> list just what they add.
  // Writing isTrigger is enough to switch a collider: PhysicsWorld::SyncTransforms compares it
  // with the applied value and rehomes the collider.
  TypeBuilder<Collider>("Collider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("material", &Collider::material)
      .Register();
  TypeBuilder<BoxCollider>("BoxCollider")
      .Base<Collider>()
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Register();
  TypeBuilder<SphereCollider>("SphereCollider")
      .Base<Collider>()
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius)
      .Register();
  TypeBuilder<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction)
      .Register();
  TypeBuilder<MeshCollider>("MeshCollider")
      .Base<Collider>()
      .Field("convex", &MeshCollider::convex)
      .Register();
  TypeBuilder<CharacterController>("CharacterController")
      .Base<Collider>()
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance)
      .Property("isGrounded", [](const CharacterController& c) { return c.isGrounded(); })
      .Property("velocity", [](const CharacterController& c) { return c.velocity(); })
      .Register();
  // Unlike the shapes above, this names no Base, so isTrigger and material are not declared for
  // it. PhysicsWorld likewise keeps wheels in a list of their own, apart from the colliders.
  TypeBuilder<WheelCollider>("WheelCollider")
      .Field("center", &WheelCollider::center)
      .Field("radius", &WheelCollider::radius)
      .Field("mass", &WheelCollider::mass)
      .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
      .Field("suspensionDistance", &WheelCollider::suspensionDistance)
      .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
      .Field("suspensionSpring", &WheelCollider::suspensionSpring)
      .Field("forwardFriction", &WheelCollider::forwardFriction)
      .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .Field("motorTorque", &WheelCollider::motorTorque)
      .Field("brakeTorque", &WheelCollider::brakeTorque)
      .Field("steerAngle", &WheelCollider::steerAngle)
      .Property("isGrounded", [](const WheelCollider& w) { return w.isGrounded(); })
      .Property("rpm", [](const WheelCollider& w) { return w.rpm(); })
      .Register();
  // enableCollision is read at the moment PhysicsWorld adds the constraint, so a change made while
  // the joint is in the world waits until the joint is inserted again.
  TypeBuilder<Joint>("Joint")
      .Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("enableCollision", &Joint::enableCollision)
      .Property("isActing", [](const Joint& j) { return j.isActing(); })
      .Register();
  // The limits are plain settings, while angle is asked of the joint on each read.
  TypeBuilder<HingeJoint>("HingeJoint")
      .Base<Joint>()
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("minAngle", &HingeJoint::minAngle)
      .Field("maxAngle", &HingeJoint::maxAngle)
      .Property("angle", [](const HingeJoint& j) { return j.angle(); })
      .Register();
  TypeBuilder<ConeTwistJoint>("ConeTwistJoint")
      .Base<Joint>()
      .Field("swingAxis", &ConeTwistJoint::swingAxis)
      .Field("swingLimit1", &ConeTwistJoint::swingLimit1)
      .Field("swingLimit2", &ConeTwistJoint::swingLimit2)
      .Field("twistLimit", &ConeTwistJoint::twistLimit)
      .Register();
}

}  // namespace hc
