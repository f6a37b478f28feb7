/*
 * Answers ray, sweep and overlap queries against Bullet's world. A Filter works at two levels:
 * AcceptsObject drops whole objects before their shape is tested, Accepts judges the collider
 * found by a hit. Callback classes collect what Bullet reports, and the functions at the end turn
 * fractions of the path into distances. Closest rays walk the broadphase trees through TreeRay
 * with a stack per thread, so batches can be split among workers; the other world queries go
 * through Bullet's own tests. Ray directions must be unit length, and the world must not change
 * during a batch.
 */
#include "engine/physics/physics_query.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_object_info.h"
#include "engine/physics/collision_rules.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/worker_pool.h"

namespace hc::physics_query {

using bullet::ToBt;
using bullet::ToVec3;

// A coarse test per Bullet object, which may hold several colliders; layers and owners can differ
// between those and wait for Accepts.
bool Filter::AcceptsObject(const btCollisionObject& object) const {
  if (&object == ignoreObject) return false;
  if (!hitTriggers && !object.hasContactResponse()) return false;
  const CollisionObjectInfo& info = CollisionObjectInfo::Of(object);
  if (ignoreBody && info.body == ignoreBody) return false;
  return true;
}

// Judges a reported hit once its collider is known. Unset options pass; ignoredWith takes effect
// only together with rules, which knows the ignored pairs.
bool Filter::Accepts(const Collider& collider) const {
  if (!(layers & layers::MaskOf(collider.gameObject()->layer()))) return false;
  if (!hitTriggers && collider.isTrigger) return false;
  if (ignoreOwner && collider.gameObject() == ignoreOwner) return false;
  if (ignoreTree && collider.transform()->IsChildOf(*ignoreTree)) return false;
  if (ignoredWith && rules && rules->Ignored(*ignoredWith, collider)) return false;
  return true;
}

namespace {

// Bullet needs a finite end point, so an infinite distance is cut to kUnboundedDistance.
float Reach(float maxDistance) { return std::min(maxDistance, kUnboundedDistance); }

// Meshes are hit from the front only.
unsigned RayFlags(bool precise) {
  unsigned flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  // Without this flag Bullet uses its faster, less exact subsimplex cast on convex shapes.
  if (precise) flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  return flags;
}

// For a compound Bullet passes the child's number in m_triangleIndex; a lone convex shape comes
// without info and gives -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

Vec3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
  // Only the basis is applied, since a normal is a direction and must not pick up the object's
  // position.
  btVector3 n = inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
  return Normalized(ToVec3(n));
}

// Turns a hit fraction along origin → origin + direction × reach into a hit.
RaycastHit MakeHit(Collider& collider, const Vec3& origin, const Vec3& direction, float reach,
                   float fraction, const Vec3& normal) {
  RaycastHit hit;
  // With reach 40 and fraction 0.25 the distance is 10; this holds only for a unit direction.
  hit.distance = fraction * reach;
  hit.point = origin + direction * hit.distance;
  hit.normal = normal;
  hit.collider = &collider;
  return hit;
}

// Keeps the nearest accepted hit. The filter is held by reference, so it must outlive the
// callback.
class ClosestRay final : public btCollisionWorld::RayResultCallback {
 public:
  explicit ClosestRay(const Filter& filter) : filter_(filter) {
    m_flags = RayFlags(filter.precise);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c =
        CollisionObjectInfo::Of(*r.m_collisionObject).ColliderAt(ChildIndex(r.m_localShapeInfo));
    // Returning the old fraction tells Bullet the hit did not count, so colliders behind a refused
    // one can still be found.
    if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
    // Shortens the ray: from here on Bullet reports only hits nearer than this.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = WorldNormal(*r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    return r.m_hitFraction;
  }

  Collider* collider = nullptr;
  Vec3 normal{0, 0, 0};

 private:
  const Filter& filter_;
};

class AllRays final : public btCollisionWorld::RayResultCallback {
 public:
  AllRays(const Filter& filter, const Vec3& origin, const Vec3& direction, float reach)
      : filter_(filter), origin_(origin), direction_(direction), reach_(reach) {
    m_flags = RayFlags(filter.precise);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c =
        CollisionObjectInfo::Of(*r.m_collisionObject).ColliderAt(ChildIndex(r.m_localShapeInfo));
    if (c && filter_.Accepts(*c)) {
      hits.push_back(
          MakeHit(*c, origin_, direction_, reach_, r.m_hitFraction,
                  WorldNormal(*r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace)));
    }
    // The fraction stays at 1, so a near hit does not hide the ones behind it.
    return m_closestHitFraction;
  }

  std::vector<RaycastHit> hits;

 private:
  const Filter& filter_;
  Vec3 origin_;
  Vec3 direction_;
  float reach_;
};

// Serves RayAgainst, where the caller has picked the shape, so there is no filter. The normal is
// kept raw, since it may need turning by a pose other than the object's own.
class SingleShapeRay final : public btCollisionWorld::RayResultCallback {
 public:
  SingleShapeRay() { m_flags = RayFlags(false); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    inWorldSpace = normalInWorldSpace;
    normal = r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  bool inWorldSpace = true;
  btVector3 normal{0, 0, 0};
};

class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
 public:
  ClosestSweep(const Filter& filter, const Vec3& motion) : filter_(filter), motion_(motion) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    Collider* c =
        CollisionObjectInfo::Of(*r.m_hitCollisionObject).ColliderAt(ChildIndex(r.m_localShapeInfo));
    if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
    Vec3 n = WorldNormal(*r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    // Skips surfaces the shape moves along or away from: sliding by (2, 0, 0) over a floor with
    // normal (0, 1, 0) gives 0 and is no hit, while falling by (0, -2, 0) gives -2 and is one.
    if (glm::dot(n, motion_) >= 0) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = n;
    // Bullet fills this in world space despite its name, so it needs no transform.
    point = ToVec3(r.m_hitPointLocal);
    return r.m_hitFraction;
  }

  Collider* collider = nullptr;
  Vec3 normal{0, 0, 0};
  Vec3 point{0, 0, 0};

 private:
  const Filter& filter_;
  Vec3 motion_;
};

// Contacts of a probe object (not in the world) with what it overlaps.
class ProbeContacts final : public btCollisionWorld::ContactResultCallback {
 public:
  ProbeContacts(const Filter& filter, const btCollisionObject& probe)
      : filter_(filter), probe_(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet may pass the pair in either order, so the probe is found by address.
    bool probeFirst = w0->getCollisionObject() == &probe_;
    const btCollisionObject& other = *(probeFirst ? w1 : w0)->getCollisionObject();
    Collider* c = CollisionObjectInfo::Of(other).ColliderAt(probeFirst ? i1 : i0);
    // Bullet also reports near misses with a positive distance; 0 is touching and counts. The
    // return value plays no part in a contact test.
    if (!c || !filter_.Accepts(*c) || cp.getDistance() > 0) return 0;
    // The normal points from the second object towards the first.
    Vec3 n = ToVec3(cp.m_normalWorldOnB);
    // Distance is negative in overlap: -0.02 becomes a depth of 0.02.
    contacts.push_back({c, probeFirst ? n : -n, -cp.getDistance()});
    return 0;
  }

  struct Contact {
    Collider* collider;
    Vec3 outward;
    float depth;
  };
  std::vector<Contact> contacts;

 private:
  const Filter& filter_;
  const btCollisionObject& probe_;
};

// Walks both of the broadphase's bounds trees (moving and fixed objects) as the world's own ray
// test does, but with a stack of the caller's, so that rays may be cast on several threads.
class TreeRay final : public btDbvt::ICollide {
 public:
  TreeRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
      : from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to), callback_(callback) {}

  void Cast(const btDbvtBroadphase& broadphase, btAlignedObjectArray<const btDbvtNode*>& stack) {
    const btVector3 from = from_.getOrigin();
    const btVector3 to = to_.getOrigin();
    // The two ends must differ, or there is no direction; CastClosest turns away a reach that is
    // not positive.
    const btVector3 direction = (to - from).normalized();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
      // A large finite number stands in for 1/0, because infinity times zero in the box test would
      // be NaN.
      inverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      // Tells the box test which corner the ray meets first on this axis; direction (0, 0, -1)
      // gives signs 0, 0, 1.
      signs[i] = inverse[i] < 0;
    }
    const btScalar length = direction.dot(to - from);
    // Zero bounds mean a plain ray; a swept shape would widen the boxes by its size.
    const btVector3 pointBounds(0, 0, 0);
    // Both trees share the callback, so a hit in the first already shortens the ray for the
    // second.
    for (const btDbvt& tree : broadphase.m_sets)
      tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, pointBounds, pointBounds, stack, *this);
  }

  void Process(const btDbvtNode* leaf) override {
    if (callback_.m_closestHitFraction == 0) return;
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    // rayTestSingle does not ask the callback, so the filter has to be applied here.
    if (!callback_.needsCollision(proxy)) return;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    btCollisionWorld::rayTestSingle(from_, to_, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback_);
  }

 private:
  btTransform from_, to_;
  btCollisionWorld::RayResultCallback& callback_;
};

RayAnswer CastClosest(const PhysicsWorld& world, const RayQuery& query,
                      btAlignedObjectArray<const btDbvtNode*>& stack) {
  RayAnswer answer;
  if (!(query.maxDistance > 0)) return answer;
  const float reach = Reach(query.maxDistance);
  ClosestRay callback(query.filter);
  TreeRay(ToBt(query.origin), ToBt(query.origin + query.direction * reach), callback)
      .Cast(world.broadphase(), stack);
  if (!callback.collider) return answer;
  answer.found = true;
  answer.hit = MakeHit(*callback.collider, query.origin, query.direction, reach,
                       callback.m_closestHitFraction, callback.normal);
  return answer;
}

// Rays per hand-over to a worker: enough to outweigh waking it. A batch of fewer than a few
// chunks is cast on the caller alone, since waiting for a worker the system has not yet
// scheduled costs more than the rays (a car's four wheels, a few sensors).
constexpr std::size_t kRaysPerChunk = 64;
// This makes 256: a batch of 255 rays stays on the caller, one of 256 is shared as four chunks of
// 64.
constexpr std::size_t kRaysWorthSharing = 4 * kRaysPerChunk;

// Puts a temporary object at the pose and gathers its contacts without adding it to the world. It
// is given no CollisionObjectInfo, so it must not reach the filter; the callback tells it apart by
// address instead.
std::vector<ProbeContacts::Contact> Probe(PhysicsWorld& world, const btCollisionShape& shape,
                                          const Pose& pose, const Filter& filter) {
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(ToBt(pose));
  ProbeContacts callback(filter, probe);
  world.bullet().contactTest(&probe, callback);
  return std::move(callback.contacts);
}

}  // namespace

bool RayClosest(PhysicsWorld& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                const Filter& filter, RaycastHit& hit) {
  // Scratch for the tree walk, kept so that a ray costs no allocation.
  thread_local btAlignedObjectArray<const btDbvtNode*> stack;
  RayAnswer answer = CastClosest(world, {origin, direction, maxDistance, filter}, stack);
  // On a miss the caller's hit keeps its old value.
  if (answer.found) hit = std::move(answer.hit);
  return answer.found;
}

void RayClosestBatch(PhysicsWorld& world, std::span<const RayQuery> queries,
                     std::span<RayAnswer> answers) {
  const std::size_t count = std::min(queries.size(), answers.size());
  const auto cast = [&](std::size_t begin, std::size_t end) {
    thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    // Each index is written by one chunk alone, so the answers need no lock and their order does
    // not depend on the threads.
    for (std::size_t i = begin; i < end; ++i) answers[i] = CastClosest(world, queries[i], stack);
  };
  if (count < kRaysWorthSharing) {
    cast(0, count);
    return;
  }
  CurrentService<WorkerPool>().ParallelFor(count, kRaysPerChunk, cast);
}

std::vector<RaycastHit> RayAll(PhysicsWorld& world, const Vec3& origin, const Vec3& direction,
                               float maxDistance, const Filter& filter) {
  if (!(maxDistance > 0)) return {};
  float reach = Reach(maxDistance);
  AllRays callback(filter, origin, direction, reach);
  world.bullet().rayTest(ToBt(origin), ToBt(origin + direction * reach), callback);
  auto& hits = callback.hits;
  // Bullet reports hits in no particular order, and a mesh once per triangle crossed.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  std::vector<RaycastHit> unique;
  for (auto& h : hits) {
    // After the sort the first hit of a collider is its nearest: a mesh hit at 2 and 5 and a box
    // at 3 give mesh 2, box 3.
    bool seen = std::any_of(unique.begin(), unique.end(),
                            [&](const RaycastHit& u) { return u.collider == h.collider; });
    if (!seen) unique.push_back(std::move(h));
  }
  return unique;
}

// Tests one given shape at a given pose, which may differ from the object's own; no filter or
// broadphase takes part.
bool RayAgainst(const Collider& collider, const btCollisionObject& object,
                const btCollisionShape& shape, const Pose& pose, const Vec3& origin,
                const Vec3& direction, float maxDistance, RaycastHit& hit) {
  if (!(maxDistance > 0)) return false;
  float reach = Reach(maxDistance);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * reach));
  btTransform placed = ToBt(pose);
  SingleShapeRay callback;
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), &shape, placed,
                                  callback);
  if (!callback.hasHit()) return false;
  // Turned by the pose tested here; WorldNormal would use the object's own transform.
  btVector3 n = callback.inWorldSpace ? callback.normal : placed.getBasis() * callback.normal;
  hit = MakeHit(const_cast<Collider&>(collider), origin, direction, reach,
                callback.m_closestHitFraction, Normalized(ToVec3(n)));
  return true;
}

bool SweepClosest(PhysicsWorld& world, const btConvexShape& shape, const Pose& from,
                  const Vec3& motion, const Filter& filter, RaycastHit& hit) {
  float length = glm::length(motion);
  if (length <= 0) return false;
  ClosestSweep callback(filter, motion);
  // The rotation is the same at both ends, so the shape slides without turning.
  Pose to{from.position + motion, from.rotation};
  world.bullet().convexSweepTest(&shape, ToBt(from), ToBt(to), callback);
  if (!callback.collider) return false;
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = callback.point;
  hit.normal = callback.normal;
  hit.collider = callback.collider;
  return true;
}

std::vector<Collider*> Overlap(PhysicsWorld& world, const btCollisionShape& shape, const Pose& pose,
                               const Filter& filter) {
  std::vector<Collider*> out;
  for (const auto& contact : Probe(world, shape, pose, filter)) {
    // A collider can touch the probe at several points but is listed once.
    if (std::find(out.begin(), out.end(), contact.collider) == out.end())
      out.push_back(contact.collider);
  }
  return out;
}

std::vector<Penetration> Penetrations(PhysicsWorld& world, const btCollisionShape& shape,
                                      const Pose& pose, const Filter& filter) {
  std::vector<Penetration> out;
  // Kept per contact, not per collider, so one collider may give several entries.
  for (const auto& contact : Probe(world, shape, pose, filter))
    out.push_back({contact.outward, contact.depth});
  return out;
}

}  // namespace hc::physics_query
