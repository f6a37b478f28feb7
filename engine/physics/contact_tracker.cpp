/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks. Gather collects the
 * touching collider pairs, Merge walks them alongside the pairs of the previous update and turns
 * the differences into events, and Deliver sends those to both sides. Each step reads what the one
 * before left in the members, so Update's order matters. Pairs hold the smaller instance id first
 * and stay sorted by both ids, which the merge and the binary search in Find rely on. Remove ends
 * a collider's pairs at once, outside this cycle.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_object_info.h"
#include "engine/physics/collision_rules.h"
#include "engine/physics/rigidbody.h"

namespace hc {

namespace {

// Bullet keeps contact points until they are 2 cm apart; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

// Compares the first ids and falls back on the second when they are equal, so (3, 9) comes before
// (4, 1).
bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
  return std::tie(a1, b1) < std::tie(a2, b2);
}

// The phase is used as a column, so Phase must number Enter, Stay and Exit as 0, 1 and 2.
const char* CallbackName(bool trigger, int phase) {
  static const char* const kNames[2][3] = {
      {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
      {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
  return kNames[trigger ? 1 : 0][phase];
}

// Calls `call` on every component of the object, as long as the object and `other` live.
template <class F>
void ForEachComponent(GameObject& go, const Ref<Collider>& other, const char* callback, F&& call) {
  Ref<GameObject> alive(&go);
  // The size and both references are read again each round, because a callback may add or remove
  // components or destroy either object.
  for (std::size_t i = 0; alive && other && i < go.components().size(); ++i) {
    try {
      call(*go.components()[i]);
    } catch (const std::exception& e) {
      // The callback may have destroyed its object before throwing, so the path is read only while
      // it lives.
      std::string where = alive ? go.path() : std::string("a destroyed object");
      log::EngineError(std::string("exception in ") + callback + " of " + where + ": " + e.what());
    }
  }
}

}  // namespace

void ContactTracker::Update(const btDispatcher& dispatcher, const CollisionRules& rules) {
  Gather(dispatcher, rules);
  Merge();
  Deliver();
}

void ContactTracker::Gather(const btDispatcher& dispatcher, const CollisionRules& rules) {
  gathered_.clear();
  // Bullet declares the indexed manifold getter non-const, though nothing is changed here.
  auto& d = const_cast<btDispatcher&>(dispatcher);
  const int manifolds = d.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Bullet does not refresh pairs that sleep on both sides; Merge keeps them as they were.
    if (!o0->isActive() && !o1->isActive()) continue;
    // A manifold can outlast a change of layers or ignored pairs, so the rules are asked again.
    if (!rules.ShouldCollide(*o0, *o1)) continue;
    const CollisionObjectInfo& info0 = CollisionObjectInfo::Of(*o0);
    const CollisionObjectInfo& info1 = CollisionObjectInfo::Of(*o1);
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    Collider* last0 = nullptr;
    Collider* last1 = nullptr;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kTouchDistance) continue;
      Collider* c0 = info0.ColliderAt(p.m_index0);
      Collider* c1 = info1.ColliderAt(p.m_index1);
      // Skips runs of points between the same two colliders; repeats that are not adjacent are
      // removed after the sort.
      if (!c0 || !c1 || (c0 == last0 && c1 == last1)) continue;
      last0 = c0;
      last1 = c1;
      if (!rules.Allowed(*c0, *c1)) continue;
      const bool firstIsA = c0->instanceId() < c1->instanceId();
      Pair pair;
      pair.a = firstIsA ? c0 : c1;
      pair.b = firstIsA ? c1 : c0;
      pair.idA = pair.a->instanceId();
      pair.idB = pair.b->instanceId();
      pair.objectA = firstIsA ? o0 : o1;
      pair.objectB = firstIsA ? o1 : o0;
      pair.manifold = m;
      // Sorting by id loses Bullet's order, which FillCollision needs later to orient the normals.
      pair.aIsBody0 = firstIsA;
      pair.trigger = trigger;
      gathered_.push_back(pair);
    }
  }
  std::sort(gathered_.begin(), gathered_.end(),
            [](const Pair& x, const Pair& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
  // Two colliders can meet in several manifolds; one record will do.
  auto same = [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; };
  gathered_.erase(std::unique(gathered_.begin(), gathered_.end(), same), gathered_.end());
}

// A pair whose objects were cleared by Refresh counts as awake, so it ends unless Gather finds it
// again.
bool ContactTracker::Asleep(const Pair& pair) {
  return pair.objectA && pair.objectB && !pair.objectA->isActive() && !pair.objectB->isActive();
}

// Both lists are sorted, so one pass is enough. With old pairs (1, 2) and (1, 5), already entered
// and awake, and new pairs (1, 5) and (3, 4), it emits an exit, a stay and an enter in that order.
void ContactTracker::Merge() {
  events_.clear();
  merged_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < pairs_.size() || j < gathered_.size()) {
    const bool oldOnly =
        j == gathered_.size() || (i < pairs_.size() && KeyLess(pairs_[i].idA, pairs_[i].idB,
                                                               gathered_[j].idA, gathered_[j].idB));
    const bool newOnly =
        !oldOnly && (i == pairs_.size() ||
                     KeyLess(gathered_[j].idA, gathered_[j].idB, pairs_[i].idA, pairs_[i].idB));
    if (oldOnly) {
      Pair& old = pairs_[i++];
      if (Asleep(old)) {
        merged_.push_back(old);  // still touching, silently
        continue;
      }
      // pairCount_ follows the collider's entries in the table, which lets Remove return early for
      // colliders that touch nothing.
      --old.a->pairCount_;
      --old.b->pairCount_;
      // A pair whose enter was never delivered ends without an exit. The event carries the
      // colliders themselves, because the pair will no longer be in the table for Find.
      if (old.entered)
        events_.push_back({Phase::Exit, old.idA, old.idB, old.trigger, old.a, old.b});
    } else if (newOnly) {
      Pair& now = merged_.emplace_back(gathered_[j++]);
      ++now.a->pairCount_;
      ++now.b->pairCount_;
      events_.push_back({Phase::Enter, now.idA, now.idB, now.trigger, {}, {}});
    } else {
      Pair& now = merged_.emplace_back(gathered_[j++]);
      // Carries over whether the enter was delivered; if it was not, the pair gets an enter now
      // instead of a stay.
      now.entered = pairs_[i++].entered;
      events_.push_back(
          {now.entered ? Phase::Stay : Phase::Enter, now.idA, now.idB, now.trigger, {}, {}});
    }
  }
  // Swapping keeps the storage of both vectors for the next update.
  pairs_.swap(merged_);
}

void ContactTracker::Deliver() {
  for (const Event& ev : events_) {
    if (ev.phase == Phase::Exit) {
      if (ev.a && ev.b) Send(ev.phase, ev.trigger, *ev.a, *ev.b, nullptr, true, collision_);
      // Checked again because the first side's callback may have destroyed either collider.
      if (ev.a && ev.b) Send(ev.phase, ev.trigger, *ev.b, *ev.a, nullptr, false, collision_);
      continue;
    }
    // Callbacks may end pairs (and move the table), so look the pair up before each side.
    Pair* pair = Find(ev.idA, ev.idB);
    if (!pair) continue;
    // Set before sending, so that a callback which ends the pair during its own enter still causes
    // an exit.
    if (ev.phase == Phase::Enter) pair->entered = true;
    Send(ev.phase, pair->trigger, *pair->a, *pair->b, pair, true, collision_);
    pair = Find(ev.idA, ev.idB);
    if (!pair) continue;
    Send(ev.phase, pair->trigger, *pair->b, *pair->a, pair, false, collision_);
  }
}

// Drops the collider's pairs first and sends the exits from a separate list, since callbacks may
// change the table. This can run inside a callback from Deliver, so it fills its own Collision and
// leaves the shared collision_ alone.
void ContactTracker::Remove(Collider& collider) {
  if (collider.pairCount_ == 0) return;
  std::vector<Event> exits;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != &collider && p.b != &collider) return false;
    --p.a->pairCount_;
    --p.b->pairCount_;
    if (p.entered) exits.push_back({Phase::Exit, p.idA, p.idB, p.trigger, p.a, p.b});
    return true;
  });
  // Delivered at once, while both colliders still exist; a side being destroyed hears nothing.
  Collision collision;
  for (const Event& ev : exits) {
    for (bool selfIsA : {true, false}) {
      Collider* self = selfIsA ? ev.a.get() : ev.b.get();
      Collider* other = selfIsA ? ev.b.get() : ev.a.get();
      if (!self || !other || self->gameObject()->destroyed()) continue;
      Send(Phase::Exit, ev.trigger, *self, *other, nullptr, selfIsA, collision);
    }
  }
}

// Forgets the Bullet pointers of pairs that involve the object, so that neither Asleep nor
// FillCollision reads them. The pair itself stays, and a later Gather can match it by its ids and
// continue it as a stay.
void ContactTracker::Refresh(const btCollisionObject& object) {
  for (Pair& p : pairs_) {
    if (p.objectA != &object && p.objectB != &object) continue;
    p.objectA = nullptr;
    p.objectB = nullptr;
    p.manifold = nullptr;
  }
}

// Bodies count with their velocity from before the step, when the contact began.
Vec3 ContactTracker::VelocityOf(const Collider& c) {
  if (const Rigidbody* body = c.attachedRigidbody()) return body->stepStartVelocity_;
  // A character without a body counts with the velocity of its last Move; other colliders without
  // a body count as still.
  if (const auto* character = dynamic_cast<const CharacterController*>(&c))
    return character->velocity();
  return vec3::zero;
}

ContactTracker::Pair* ContactTracker::Find(std::uint64_t idA, std::uint64_t idB) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(idA, idB),
                             [](const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& key) {
                               return KeyLess(p.idA, p.idB, key.first, key.second);
                             });
  // The search gives the first pair not below the key, which may be a different one, so both ids
  // are compared.
  if (it == pairs_.end() || it->idA != idA || it->idB != idB) return nullptr;
  return &*it;
}

void ContactTracker::FillCollision(Collision& out, Collider& self, Collider& other,
                                   const Pair* pair, bool selfIsA) {
  out.collider = &other;
  out.rigidbody = other.attachedRigidbody();
  out.contacts.clear();
  out.impulse = vec3::zero;
  out.relativeVelocity = VelocityOf(self) - VelocityOf(other);
  // Exits and refreshed pairs stop here, with the other side and the relative velocity set but no
  // contacts and no impulse.
  if (!pair || !pair->manifold) return;
  const btPersistentManifold& m = *pair->manifold;
  // True when the two flags agree: if A is Bullet's second object, then side B is its first.
  const bool selfIsBody0 = selfIsA == pair->aIsBody0;
  const CollisionObjectInfo& info0 = CollisionObjectInfo::Of(*m.getBody0());
  const CollisionObjectInfo& info1 = CollisionObjectInfo::Of(*m.getBody1());
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& p = m.getContactPoint(k);
    if (p.getDistance() > kTouchDistance) continue;
    Collider* c0 = info0.ColliderAt(p.m_index0);
    Collider* c1 = info1.ColliderAt(p.m_index1);
    // A manifold of a compound body can also hold points of its other colliders, which belong to
    // other pairs.
    if ((selfIsBody0 ? c0 : c1) != &self || (selfIsBody0 ? c1 : c0) != &other) continue;
    // Bullet's normal points from the second object towards the first.
    Vec3 normal = bullet::ToVec3(p.m_normalWorldOnB);
    if (!selfIsBody0) normal = -normal;
    // The two surfaces' points differ by the separation, so the middle is reported.
    Vec3 point = bullet::ToVec3((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
    out.contacts.push_back({point, normal, p.getDistance(), &self, &other});
    // The normal now points towards this side, so the sum is the push this side received. Friction
    // is not part of it.
    out.impulse += normal * p.getAppliedImpulse();
  }
}

void ContactTracker::Send(Phase phase, bool trigger, Collider& self, Collider& other,
                          const Pair* pair, bool selfIsA, Collision& collision) {
  // Trigger callbacks receive only the other collider, so the details are not gathered for them.
  if (!trigger) FillCollision(collision, self, other, pair, selfIsA);
  const int index = static_cast<int>(phase);
  const char* name = CallbackName(trigger, index);
  auto call = [&](Component& c) {
    if (trigger) {
      switch (phase) {
        case Phase::Enter: c.OnTriggerEnter(other); break;
        case Phase::Stay: c.OnTriggerStay(other); break;
        case Phase::Exit: c.OnTriggerExit(other); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: c.OnCollisionEnter(collision); break;
        case Phase::Stay: c.OnCollisionStay(collision); break;
        case Phase::Exit: c.OnCollisionExit(collision); break;
      }
    }
  };
  Ref<Collider> otherAlive(&other);
  Rigidbody* body = self.attachedRigidbody();
  // Held before any callback runs, since one may detach or destroy the body. It stays null when
  // the body sits on the collider's own object, whose components would otherwise be called twice.
  Ref<GameObject> bodyObject(body && body->gameObject() != self.gameObject() ? body->gameObject()
                                                                             : nullptr);
  ForEachComponent(*self.gameObject(), otherAlive, name, call);
  if (bodyObject) ForEachComponent(*bodyObject, otherAlive, name, call);
}

}  // namespace hc
