#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/core/ray.h"
#include "engine/physics/raycast_hit.h"

namespace hc {

class Collider;
class Transform;

// Whether a query reports triggers: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One ray of a batch: Raycast's arguments.
struct RaycastCommand {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  float maxDistance = std::numeric_limits<float>::infinity();
  LayerMask layerMask = layers::kDefaultRaycast;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

// World settings and queries, on the current engine's physics world. Queries see colliders as
// the last step left them (or SyncTransforms). Directions need not be unit length; a zero one
// hits nothing.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vec3 gravity();
  static void setGravity(const Vec3& gravity);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);

  // Layers are 0..31; others throw std::out_of_range.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Contacts and trigger overlaps between the two stop until undone or until one is destroyed.
  static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  // The closest hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, LayerMask layerMask = layers::kDefaultRaycast,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      LayerMask layerMask = layers::kDefaultRaycast,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask layerMask = layers::kDefaultRaycast,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Many closest-hit rays at once, cast together on the engine's worker threads: hits[i] is what
  // Raycast finds for rays[i] (none when it finds nothing), in the same order on every run.
  static void RaycastBatch(std::span<const RaycastCommand> rays,
                           std::vector<std::optional<RaycastHit>>& hits);
  // The closest hit on anything but `self` and its descendants (a character probing from inside
  // its own capsule): one closest-hit query, the caster's own body skipped before any test.
  static bool RaycastPast(const Transform& self, const Vec3& origin, const Vec3& direction,
                          RaycastHit& hit, float maxDistance = kInfinity,
                          LayerMask layerMask = layers::kDefaultRaycast,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
      LayerMask layerMask = layers::kDefaultRaycast,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity, LayerMask layerMask = layers::kDefaultRaycast,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The closest collider a sphere swept along the direction touches; distance is the sphere
  // centre's travel. Colliders the sphere starts inside are not hit.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity,
                         LayerMask layerMask = layers::kDefaultRaycast,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders that touch or are inside the sphere (valid for this frame).
  static std::vector<Collider*> OverlapSphere(
      const Vec3& center, float radius, LayerMask layerMask = layers::kAll,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static void SyncTransforms();
};

}  // namespace hc
