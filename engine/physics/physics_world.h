#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btScalar.h>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/collision_rules.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_query.h"

class btBroadphaseInterface;
class btDbvtBroadphase;
class btCollisionConfiguration;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace hc {

class CharacterController;
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class WheelCollider;

// The physics of one engine: a Bullet world that, on every fixed step after every FixedUpdate,
// takes in what game code moved or changed, runs the wheels, steps exactly once by the fixed
// step and writes the bodies back to their transforms; then delivers the contact callbacks.
// One of the engine's services, made on first use: it lives exactly as long as its engine.
class PhysicsWorld final : public EngineSystem {
 public:
  static PhysicsWorld& Current();
  // The current engine's world, or null when it has none yet.
  static PhysicsWorld* Find();

  PhysicsWorld();
  ~PhysicsWorld() override;

  // One gravity for every body; changes reach sleeping bodies too.
  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  CollisionRules& rules() { return rules_; }
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  // The bounds trees that queries walk (the world's own ray test shares one stack between
  // callers, so queries on worker threads walk them with stacks of their own).
  const btDbvtBroadphase& broadphase() const { return *broadphase_; }

  // Takes in moved transforms and changed fields; each step starts with this. Queries between
  // steps see the world as the last step (or this) left it.
  void SyncTransforms();

  void FixedStep(float step) override;
  void AfterFixedStep() override;

 private:
  friend class CharacterController;
  friend class Collider;
  friend class Joint;
  friend class Rigidbody;
  friend class WheelCollider;
  class Dispatcher;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(WheelCollider& wheel);
  void Unregister(WheelCollider& wheel);
  void Register(Joint& joint);
  void Unregister(Joint& joint);

  // Puts a collider where it belongs: into its body's shape, or into an object of its own.
  void Home(Collider& collider, bool rebuildBody = true);
  void Unhome(Collider& collider);
  void Rehome(Collider& collider);
  // The nearest enabled body on the object or a parent.
  Rigidbody* BodyFor(const GameObject& object) const;
  // Counts body registrations, so that wheels know when to look for theirs again.
  std::uint64_t bodyEpoch() const { return bodyEpoch_; }

  void InsertObject(btCollisionObject& object, bool moving);
  void RemoveObject(btCollisionObject& object);
  void InsertBodyObject(btRigidBody& body);
  void RemoveBodyObject(btRigidBody& body);
  // Contacts of sleeping objects are kept as they were; a moved one needs them judged again.
  void SleepingObjectMoved(btCollisionObject& object) { tracker_.Refresh(object); }
  void StepWheels(float step);
  // Joints whose bodies are both in the world act; the others wait for them.
  void InsertReadyJoints();
  void RemoveJoint(Joint& joint);
  // Takes out every acting joint that holds the body, before the body leaves the world.
  void RemoveJointsOf(const btRigidBody& body);

  using CombineCallback = btScalar (*)(const btCollisionObject*, const btCollisionObject*);
  using PartPairCallback = bool (*)(const btCollisionShape*, const btCollisionShape*);

  CollisionRules rules_;
  ContactTracker tracker_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  CombineCallback previousFriction_ = nullptr;
  CombineCallback previousRestitution_ = nullptr;
  PartPairCallback previousPartPair_ = nullptr;
  PartPairCallback previousPartParts_ = nullptr;
  Vec3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<WheelCollider*> wheels_;
  std::vector<physics_query::RayQuery> groundRays_;  // reused from step to step
  std::vector<physics_query::RayAnswer> groundHits_;
  std::vector<Joint*> joints_;
  std::uint64_t bodyEpoch_ = 0;
};

}  // namespace hc
