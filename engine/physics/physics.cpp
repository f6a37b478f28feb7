/*
 * Forwards world settings to the current physics world and turns query arguments into calls on
 * physics_query. Directions are normalised here, because the query code measures distance along
 * them, and a zero direction ends the query with no hit. Layer masks and trigger choices become a
 * Filter in QueryFilter. No state is kept here: settings live in the world, ignored layers and
 * pairs in its rules.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace hc {

namespace {

PhysicsWorld& World() { return PhysicsWorld::Current(); }

physics_query::Filter QueryFilter(LayerMask layerMask, QueryTriggerInteraction triggers) {
  physics_query::Filter filter;
  filter.layers = layerMask;
  // Collide and Ignore decide by themselves; the world's setting is read only for UseGlobal, at
  // the time of the call.
  filter.hitTriggers =
      triggers == QueryTriggerInteraction::Collide ||
      (triggers == QueryTriggerInteraction::UseGlobal && World().queriesHitTriggers());
  return filter;
}

}  // namespace

Vec3 Physics::gravity() { return World().gravity(); }
void Physics::setGravity(const Vec3& gravity) { World().setGravity(gravity); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::setQueriesHitTriggers(bool hit) { World().setQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The matrix stores which layers touch, so the flag is inverted here and in the getter.
  World().rules().layers().Set(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return !World().rules().layers().Get(layerA, layerB);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  World().rules().SetIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  return World().rules().Ignored(a, b);
}

// The hit is written only when true is returned.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  Vec3 dir = Normalized(direction);
  if (dir == vec3::zero) return false;
  return physics_query::RayClosest(World(), origin, dir, maxDistance,
                                   QueryFilter(layerMask, triggers), hit);
}

void Physics::RaycastBatch(std::span<const RaycastCommand> rays,
                           std::vector<std::optional<RaycastHit>>& hits) {
  std::vector<physics_query::RayQuery> queries;
  queries.reserve(rays.size());
  for (const RaycastCommand& ray : rays) {
    // A zero direction hits nothing, as in Raycast: no reach.
    Vec3 dir = Normalized(ray.direction);
    // The query is still queued with reach 0, which CastClosest answers with nothing found, so
    // hits[i] stays matched to rays[i].
    queries.push_back({ray.origin, dir, dir == vec3::zero ? 0.0f : ray.maxDistance,
                       QueryFilter(ray.layerMask, ray.triggers)});
  }
  // Sized up front, because the batch fills existing slots and stops at the shorter of the two
  // spans.
  std::vector<physics_query::RayAnswer> answers(queries.size());
  physics_query::RayClosestBatch(World(), queries, answers);
  hits.clear();
  for (physics_query::RayAnswer& answer : answers) {
    hits.push_back(answer.found ? std::optional<RaycastHit>(std::move(answer.hit)) : std::nullopt);
  }
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::RaycastPast(const Transform& self, const Vec3& origin, const Vec3& direction,
                          RaycastHit& hit, float maxDistance, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
  Vec3 dir = Normalized(direction);
  if (dir == vec3::zero) return false;
  physics_query::Filter filter = QueryFilter(layerMask, triggers);
  // Null when self has no Rigidbody; the filter then skips this test.
  filter.ignoreBody = self.gameObject()->GetComponent<Rigidbody>();
  // Colliders in the tree that do not belong to that body are refused one by one, through their
  // transforms.
  filter.ignoreTree = &self;
  return physics_query::RayClosest(World(), origin, dir, maxDistance, filter, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  Vec3 dir = Normalized(direction);
  if (dir == vec3::zero) return {};
  return physics_query::RayAll(World(), origin, dir, maxDistance, QueryFilter(layerMask, triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  Vec3 dir = Normalized(direction);
  // Written as !(x > 0) so that a NaN distance is refused along with zero and negative ones.
  if (dir == vec3::zero || !(maxDistance > 0) || radius <= 0) return false;
  btSphereShape sphere(radius);
  // The default distance is infinite, and infinity times a zero component is NaN: direction (0, 0,
  // 1) would give a motion of (NaN, NaN, infinity). The cap keeps it finite.
  float reach = std::min(maxDistance, physics_query::kUnboundedDistance);
  // SweepClosest takes the whole motion, not a unit direction, and gets the length back from it.
  return physics_query::SweepClosest(World(), sphere, Pose{origin, QuatIdentity()}, dir * reach,
                                     QueryFilter(layerMask, triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  // A radius of zero yields nothing, even with the centre inside a collider.
  if (radius <= 0) return {};
  btSphereShape sphere(radius);
  return physics_query::Overlap(World(), sphere, Pose{center, QuatIdentity()},
                                QueryFilter(layerMask, triggers));
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace hc
