/*
 * Runs the Bullet world and keeps it in line with the engine's components. Registering a collider
 * gives it a home: it becomes either a solid part of the nearest registered body above it or a
 * collision object of its own. Each fixed step first brings Bullet up to date with game-side
 * changes, then casts the wheel rays and applies the wheels, steps Bullet, and lets the bodies
 * read the result back. AfterFixedStep then updates the contact tracker. The component lists hold
 * plain pointers, so a component must unregister before it is destroyed.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_object_info.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace hc {

// Checks the collision rules on every step, for the narrow phase and for the solver alike, so
// that rule changes take effect at once.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
 public:
  // Only a reference is kept, so the rules must outlive the dispatcher.
  Dispatcher(btCollisionConfiguration* configuration, const CollisionRules& rules)
      : btCollisionDispatcher(configuration), rules_(rules) {}

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && rules_.ShouldCollide(*a, *b);
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsResponse(a, b) && rules_.ShouldCollide(*a, *b);
  }

 private:
  const CollisionRules& rules_;
};

namespace {

// Touching surfaces use the mean of their friction and of their bounciness.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's default is the product: for 0.2 and 0.8 this gives 0.5 where Bullet would give 0.16.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// A body's colliders form one compound shape; Bullet asks about each part it meets. Every
// collider's shape points back at it.
bool PartsMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  // A shape without a collider behind it has no rule to break, so the pair is let through, as it
  // is when no world is found.
  if (!ca || !cb) return true;
  PhysicsWorld* world = PhysicsWorld::Find();
  return !world || world->rules().Allowed(*ca, *cb);
}

}  // namespace

// The engine's services outlive every scene's colliders.
PhysicsWorld& PhysicsWorld::Current() { return CurrentService<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() { return FindService<PhysicsWorld>(); }

// The Bullet world keeps raw pointers to the four parts, so they must be built before it and
// outlive it. Members are initialised in the order the class declares them, whatever the order of
// this list.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), rules_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  world_->setGravity(bullet::ToBt(gravity_));
  // Bounds are refreshed each step for what is awake; everything else (fixed colliders, sleeping
  // bodies) refreshes its own when game code moves it, so a city of still buildings costs nothing.
  world_->setForceUpdateAllAabbs(false);
  // These Bullet hooks are globals shared by the whole process. The old values are kept for the
  // destructor to put back, so worlds whose lives overlap must end in reverse order.
  previousFriction_ = gCalculateCombinedFrictionCallback;
  previousRestitution_ = gCalculateCombinedRestitutionCallback;
  previousPartPair_ = gCompoundChildShapePairCallback;
  previousPartParts_ = gCompoundCompoundChildShapePairCallback;
  gCalculateCombinedFrictionCallback = MeanFriction;
  gCalculateCombinedRestitutionCallback = MeanRestitution;
  gCompoundChildShapePairCallback = PartsMayTouch;
  gCompoundCompoundChildShapePairCallback = PartsMayTouch;
}

PhysicsWorld::~PhysicsWorld() {
  gCalculateCombinedFrictionCallback = previousFriction_;
  gCalculateCombinedRestitutionCallback = previousRestitution_;
  gCompoundChildShapePairCallback = previousPartPair_;
  gCompoundCompoundChildShapePairCallback = previousPartParts_;
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(bullet::ToBt(gravity));
  // Bullet only updates awake bodies; sleeping ones must fall the new way when they wake.
  for (Rigidbody* body : bodies_) {
    if (body->applied_.gravity) body->ApplyGravity(gravity);
  }
}

// ---- registration ----

void PhysicsWorld::Register(Collider& collider) {
  if (collider.registered_) return;
  collider.registered_ = true;
  collider.worldSlot_ = colliders_.size();
  colliders_.push_back(&collider);
  Home(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (!collider.registered_) return;
  collider.registered_ = false;
  // Removal in constant time: the last collider takes over the freed slot. Taking B out of [A, B,
  // C] gives C slot 1 and leaves [A, C], so list order is not kept. If the collider is itself
  // last, it is written over itself and popped.
  colliders_.back()->worldSlot_ = collider.worldSlot_;
  colliders_[collider.worldSlot_] = colliders_.back();
  colliders_.pop_back();
  Unhome(collider);
  tracker_.Remove(collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (body.registered_) return;
  // Set before the search below, because BodyFor passes over bodies that are not registered.
  body.registered_ = true;
  ++bodyEpoch_;
  body.worldSlot_ = bodies_.size();
  bodies_.push_back(&body);
  // Colliders below that have no nearer body now move with this one.
  for (Collider* c : body.GetComponentsInChildren<Collider>()) {
    // Left alone are colliders without a home, those already on this body, characters, which never
    // ride a body, and those with a nearer registered body.
    if (!c->homed_ || c->body_ == &body || c->isCharacter() || BodyFor(*c->gameObject()) != &body)
      continue;
    Unhome(*c);
    // The rebuild is held back so that the single one after the loop covers all the colliders
    // taken over.
    Home(*c, false);
  }
  body.Rebuild(*this);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  if (!body.registered_) return;
  // Cleared first, so that when the riders look for a new home BodyFor skips this body and may
  // find one further up.
  body.registered_ = false;
  ++bodyEpoch_;
  bodies_.back()->worldSlot_ = body.worldSlot_;
  bodies_[body.worldSlot_] = bodies_.back();
  bodies_.pop_back();
  if (body.inWorld_) {
    RemoveBodyObject(*body.body_);
    body.inWorld_ = false;
  }
  // The riders are walked from a local list, since the body's own lists are emptied in one go
  // instead of collider by collider through Unhome.
  std::vector<Collider*> riders = std::move(body.attached_);
  body.attached_.clear();
  body.solids_.clear();
  body.layoutDirty_ = true;
  for (Collider* c : riders) {
    c->DetachOwnObject(*this);
    c->body_ = nullptr;
    c->homed_ = false;
    // Colliders that are going away with the body wait for their own OnDisable.
    const GameObject& go = *c->gameObject();
    // A rider left out here stays registered but without a home, so SyncTransforms skips it and a
    // later Unhome returns at once.
    if (go.activeInHierarchy() && !go.destroyed()) Home(*c);
  }
}

void PhysicsWorld::Register(WheelCollider& wheel) {
  if (wheel.registered_) return;
  wheel.registered_ = true;
  wheels_.push_back(&wheel);
}

void PhysicsWorld::Unregister(WheelCollider& wheel) {
  if (!wheel.registered_) return;
  wheel.registered_ = false;
  std::erase(wheels_, &wheel);
  wheel.body_ = nullptr;
}

void PhysicsWorld::Register(Joint& joint) {
  if (joint.registered_) return;
  joint.registered_ = true;
  joints_.push_back(&joint);
}

void PhysicsWorld::Unregister(Joint& joint) {
  if (!joint.registered_) return;
  joint.registered_ = false;
  RemoveJoint(joint);
  std::erase(joints_, &joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  if (!joint.inWorld_) return;
  // Bullet holds a plain pointer to the constraint, so it must let go before the constraint is
  // freed.
  world_->removeConstraint(joint.constraint_.get());
  joint.constraint_.reset();
  joint.inWorld_ = false;
}

// The joints stay in joints_ and lose just their constraint, so InsertReadyJoints can build them
// anew once they are ready.
void PhysicsWorld::RemoveJointsOf(const btRigidBody& body) {
  for (Joint* joint : joints_) {
    if (!joint->inWorld_) continue;
    const btTypedConstraint& c = *joint->constraint_;
    if (&c.getRigidBodyA() == &body || &c.getRigidBodyB() == &body) RemoveJoint(*joint);
  }
}

void PhysicsWorld::InsertReadyJoints() {
  for (Joint* joint : joints_) {
    if (joint->inWorld_ || !joint->Ready()) continue;
    joint->constraint_ = joint->Build();
    // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
    world_->addConstraint(joint->constraint_.get(), !joint->enableCollision);
    joint->inWorld_ = true;
  }
}

// Triggers under a body are listed in attached_ but not in solids_, and get their own object.
// solidPartOfBody() must imply a body, since the pointer is used unchecked. A caller that passes
// false for rebuildBody must rebuild the body itself.
void PhysicsWorld::Home(Collider& collider, bool rebuildBody) {
  Rigidbody* body = collider.isCharacter() ? nullptr : BodyFor(*collider.gameObject());
  collider.body_ = body;
  collider.appliedTrigger_ = collider.isTrigger;
  collider.homed_ = true;
  if (body) body->attached_.push_back(&collider);
  if (collider.solidPartOfBody()) {
    body->solids_.push_back(&collider);
    if (rebuildBody) body->Rebuild(*this);
  } else {
    collider.AttachOwnObject(*this);
  }
}

void PhysicsWorld::Unhome(Collider& collider) {
  if (!collider.homed_) return;
  collider.homed_ = false;
  // body_ is cleared last, as the steps here still need to know which body the collider is
  // leaving.
  if (Rigidbody* body = collider.body_) {
    std::erase(body->attached_, &collider);
    if (collider.solidPartOfBody()) body->RemoveSolid(*this, collider);
  }
  collider.DetachOwnObject(*this);
  collider.body_ = nullptr;
}

void PhysicsWorld::Rehome(Collider& collider) {
  Unhome(collider);
  Home(collider);
}

// The search starts at the object itself and climbs to the root, so the nearest registered body
// wins; null means there is none.
Rigidbody* PhysicsWorld::BodyFor(const GameObject& object) const {
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject()->components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->registered_) return body;
    }
  }
  return nullptr;
}

// ---- Bullet objects ----

void PhysicsWorld::InsertObject(btCollisionObject& object, bool moving) {
  world_->addCollisionObject(&object, moving ? collision_group::kMoving : collision_group::kFixed,
                             moving ? collision_group::kMovingMask : collision_group::kFixedMask);
}

void PhysicsWorld::RemoveObject(btCollisionObject& object) {
  // The tracker is told while the object is still in the world, before Bullet drops its cached
  // pairs.
  tracker_.Refresh(object);
  world_->removeCollisionObject(&object);
}

void PhysicsWorld::InsertBodyObject(btRigidBody& body) {
  world_->addRigidBody(&body, collision_group::kMoving, collision_group::kMovingMask);
}

void PhysicsWorld::RemoveBodyObject(btRigidBody& body) {
  // Constraints refer to their bodies, so they go first; otherwise the solver would still work on
  // a body that has left the world.
  RemoveJointsOf(body);
  tracker_.Refresh(body);
  world_->removeRigidBody(&body);
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
  // Colliders that switched between solid and trigger, or moved to or from under a body.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (!c.homed_) continue;
    if (c.isTrigger != c.appliedTrigger_) {
      Rehome(c);
      continue;
    }
    if (c.isCharacter() || c.transform()->version() == c.syncedVersion_) continue;
    // With a body, the collider is elsewhere once it no longer sits under that body; without one,
    // as soon as a registered body is found at or above it.
    bool elsewhere = c.body_ ? !c.transform()->IsChildOf(*c.body_->transform())
                             : BodyFor(*c.gameObject()) != nullptr;
    if (elsewhere) Rehome(c);
  }
  for (Rigidbody* body : bodies_) body->SyncBeforeStep(*this);
  for (Collider* c : colliders_) {
    if (c->homed_ && !c->solidPartOfBody()) c->SyncOwnObject(*this);
  }
  // Joints come last, when bodies and colliders have settled.
  InsertReadyJoints();
}

void PhysicsWorld::StepWheels(float step) {
  for (WheelCollider* w : wheels_) {
    w->ResolveBody(*this);
    // Wheels can share a body, so the zeroing must finish before the counting starts. Four wheels
    // on one car count up to 4; in a single loop each wheel would reset the count and it would end
    // at 1.
    if (w->body_) w->body_->wheelCount_ = 0;
  }
  for (WheelCollider* w : wheels_) {
    if (w->body_) ++w->body_->wheelCount_;
  }
  // Every rolling wheel's ground ray first, together; the forces after, wheel by wheel.
  groundRays_.clear();
  for (WheelCollider* w : wheels_) {
    if (w->Rolls(step)) groundRays_.push_back(w->GroundRay(*this));
  }
  // The batch query needs both spans to be of one size.
  groundHits_.resize(groundRays_.size());
  physics_query::RayClosestBatch(*this, groundRays_, groundHits_);
  std::size_t next = 0;
  // Hits are matched to wheels by order alone. If the second of four wheels does not roll, hits 0,
  // 1 and 2 go to the first, third and fourth, and the second gets null. Rolls must therefore
  // answer as it did when the rays were gathered, even after earlier wheels have stepped.
  for (WheelCollider* w : wheels_) w->Step(*this, step, w->Rolls(step) ? &groundHits_[next++] : nullptr);
}

void PhysicsWorld::FixedStep(float step) {
  SyncTransforms();
  StepWheels(step);
  // With zero substeps allowed, Bullet advances once by exactly this step instead of saving up
  // time for its own fixed step. The wheels go before it so that their forces count in this step.
  world_->stepSimulation(step, 0);
  for (Rigidbody* body : bodies_) body->SyncAfterStep(step);
}

// Belongs after FixedStep, when the dispatcher holds the contacts of the step just taken.
void PhysicsWorld::AfterFixedStep() { tracker_.Update(*dispatcher_, rules_); }

}  // namespace hc
