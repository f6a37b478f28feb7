#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collision.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace hc {

class Collider;
class CollisionRules;

// Turns Bullet's contact manifolds into trigger and collision callbacks: enter when a pair of
// colliders starts touching, stay once per step while it touches and either side is awake, exit
// when it stops or when either collider leaves the world. Pairs asleep on both sides cost
// nothing and stay entered.
class ContactTracker {
 public:
  // Call after every step.
  void Update(const btDispatcher& dispatcher, const CollisionRules& rules);
  // Ends every pair of a collider that leaves the world, delivering the exits at once.
  void Remove(Collider& collider);
  // The object leaves the world (Bullet frees its manifolds) or was moved while asleep: its
  // pairs are judged afresh at the next step.
  void Refresh(const btCollisionObject& object);

 private:
  struct Pair {
    std::uint64_t idA = 0;  // idA < idB
    std::uint64_t idB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    const btCollisionObject* objectA = nullptr;
    const btCollisionObject* objectB = nullptr;
    const btPersistentManifold* manifold = nullptr;
    bool aIsBody0 = true;
    bool trigger = false;
    bool entered = false;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    std::uint64_t idA;
    std::uint64_t idB;
    bool trigger;
    Ref<Collider> a;  // exits only: the pair is gone from the table
    Ref<Collider> b;
  };

  static bool Asleep(const Pair& pair);
  void Gather(const btDispatcher& dispatcher, const CollisionRules& rules);
  void Merge();
  void Deliver();
  Pair* Find(std::uint64_t idA, std::uint64_t idB);
  // Calls one side's callbacks: on the collider's object and on its body's object.
  void Send(Phase phase, bool trigger, Collider& self, Collider& other, const Pair* pair,
            bool selfIsA, Collision& collision);
  static Vec3 VelocityOf(const Collider& collider);
  static void FillCollision(Collision& out, Collider& self, Collider& other, const Pair* pair,
                            bool selfIsA);

  std::vector<Pair> pairs_;  // sorted by (idA, idB)
  std::vector<Pair> gathered_;
  std::vector<Pair> merged_;
  std::vector<Event> events_;
  Collision collision_;
};

}  // namespace hc
