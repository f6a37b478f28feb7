#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/pose.h"
#include "engine/physics/raycast_hit.h"

class btCollisionObject;
class btCollisionShape;
class btConvexShape;

namespace hc {

class Collider;
class CollisionRules;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;

// The ray, sweep and overlap tests behind Physics, the wheels and the character controller.
// Directions are unit vectors.
namespace physics_query {

// How far an unbounded query reaches: beyond any city, short enough for float precision.
inline constexpr float kUnboundedDistance = 1e5f;

// Which colliders a query sees.
struct Filter {
  LayerMask layers = layers::kDefaultRaycast;
  bool hitTriggers = true;
  const Rigidbody* ignoreBody = nullptr;            // the casting body and its triggers
  const btCollisionObject* ignoreObject = nullptr;  // the caster's own object
  const GameObject* ignoreOwner = nullptr;          // colliders on the caster's object
  const Transform* ignoreTree = nullptr;            // colliders on it or its descendants
  const Collider* ignoredWith = nullptr;            // skip colliders ignored with this one
  const CollisionRules* rules = nullptr;            // needed with ignoredWith
  // Bullet's default ray test on round shapes is good to about a centimetre; GJK to a tenth of
  // a millimetre but costs more, so only wheels (whose springs feel every millimetre) use it.
  bool precise = false;

  bool AcceptsObject(const btCollisionObject& object) const;
  bool Accepts(const Collider& collider) const;
};

bool RayClosest(PhysicsWorld& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                const Filter& filter, RaycastHit& hit);

// One ray of a batch, and what it found.
struct RayQuery {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, -1};
  float maxDistance = kUnboundedDistance;
  Filter filter;
};
struct RayAnswer {
  bool found = false;
  RaycastHit hit;
};
// The closest hit of each ray, the same answers RayClosest gives one by one, cast together on the
// engine's worker threads; answers[i] is the answer to queries[i] (the spans are of one size).
// Nothing may change the world while they run, and the filters must only read.
void RayClosestBatch(PhysicsWorld& world, std::span<const RayQuery> queries,
                     std::span<RayAnswer> answers);
// Every collider the ray crosses, nearest first, once each.
std::vector<RaycastHit> RayAll(PhysicsWorld& world, const Vec3& origin, const Vec3& direction,
                               float maxDistance, const Filter& filter);
// The ray against one collider's shape placed at `pose`.
bool RayAgainst(const Collider& collider, const btCollisionObject& object,
                const btCollisionShape& shape, const Pose& pose, const Vec3& origin,
                const Vec3& direction, float maxDistance, RaycastHit& hit);
// Sweeps a convex shape by `motion` from `from`; surfaces it moves away from never stop it.
bool SweepClosest(PhysicsWorld& world, const btConvexShape& shape, const Pose& from,
                  const Vec3& motion, const Filter& filter, RaycastHit& hit);
// Colliders that a shape at `pose` overlaps, each once.
std::vector<Collider*> Overlap(PhysicsWorld& world, const btCollisionShape& shape, const Pose& pose,
                               const Filter& filter);

// How deep a shape sinks into a solid collider and which way it gets out.
struct Penetration {
  Vec3 normal{0, 0, 0};
  float depth = 0;
};
std::vector<Penetration> Penetrations(PhysicsWorld& world, const btCollisionShape& shape,
                                      const Pose& pose, const Filter& filter);

}  // namespace physics_query
}  // namespace hc
