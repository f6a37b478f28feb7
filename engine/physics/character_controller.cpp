/*
 * Moves an upright capsule through the physics world by sweeping it and sliding along what it
 * hits. Move splits a motion into an upward, a sideways and a downward leg, runs each through
 * Slide on a local position, resolves leftover overlaps and then writes the total displacement to
 * the transform once. The collider's own object is synced before the sweeps, which use its built
 * shape, and again afterwards so that the world sees the new place. The flags left by one Move
 * decide, through isGrounded, whether the next may climb a step.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_shape.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_world.h"

namespace hc {

namespace {
constexpr int kSlideContacts = 4;
constexpr int kDepenetrationRounds = 4;
// Normals pointing down more steeply than this are ceilings.
constexpr float kCeilingY = -0.5f;
// Grazing contacts back off at most four gaps.
constexpr float kMinApproach = 0.25f;

physics_query::Filter FilterFor(const CharacterController& cc, const btCollisionObject* own,
                                PhysicsWorld& world) {
  physics_query::Filter filter;
  filter.layers = world.rules().layers().Row(cc.gameObject()->layer());
  filter.hitTriggers = false;
  filter.ignoreObject = own;
  filter.ignoreOwner = cc.gameObject();
  filter.ignoredWith = &cc;
  filter.rules = &world.rules();
  return filter;
}
}  // namespace

Collider::ShapeKey CharacterController::shapeKey() const {
  return {center.x, center.y, center.z, radius, height, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vec3& scale, bool) const {
  // The wider horizontal scale sets the radius: scale (1, 2, 3) turns radius 0.5 into 1.5 and
  // height 2 into 4.
  return MakeCapsuleShape(std::abs(radius) * std::max(scale.x, scale.z), std::abs(height) * scale.y,
                          1);
}

float CharacterController::Gap() const { return std::max(skinWidth, 0.001f); }

bool CharacterController::Walkable(const Vec3& normal) const {
  // The tolerance keeps a slope exactly at the limit walkable despite rounding; at 45 degrees the
  // normal's y must reach about 0.7070.
  return normal.y >= std::cos(slopeLimit * kDeg2Rad) - 1e-4f;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world || !homed()) return kCollidedNone;
  // Too short a motion returns the previous flags and leaves velocity_ as it was.
  if (glm::length(motion) < minMoveDistance) return flags_;
  // Fields and the transform may have changed since the last step.
  SyncOwnObject(*world);

  const Vec3 start = ShapePose().position;
  Vec3 position = start;
  int flags = kCollidedNone;
  const Vec3 horizontal{motion.x, 0, motion.z};
  const bool stepping = glm::length(horizontal) > 1e-6f && isGrounded() && stepOffset > 0;
  const float rise = std::max(motion.y, 0.0f) + (stepping ? stepOffset : 0.0f);
  const float raised = rise > 0 ? Slide(*world, position, {0, rise, 0}, Pass::Up, flags) : 0.0f;
  Slide(*world, position, horizontal, Pass::Side, flags);
  // Takes back whatever was climbed beyond the requested rise. With motion.y 0.1 and a step of 0.3
  // the rise is 0.4; if a ceiling stops it at 0.25, the drop is 0.15 and the wanted 0.1 remains.
  const float drop = std::max(raised - std::max(motion.y, 0.0f), 0.0f) + std::max(-motion.y, 0.0f);
  if (drop > 0) Slide(*world, position, {0, -drop, 0}, Pass::Down, flags);
  Depenetrate(*world, position);

  // The swept position is the capsule's centre, not the transform's origin, so only the difference
  // is carried over.
  const Vec3 moved = position - start;
  Transform* t = transform();
  t->setPosition(t->position() + moved);
  const float dt = Time::deltaTime();
  velocity_ = dt > 0 ? moved / dt : vec3::zero;
  flags_ = static_cast<CollisionFlags>(flags);
  SyncOwnObject(*world);
  return flags_;
}

float CharacterController::Slide(PhysicsWorld& world, Vec3& position, const Vec3& motion, Pass pass,
                                 int& flags) const {
  const float total = glm::length(motion);
  if (total < 1e-6f) return 0;
  const Vec3 heading = motion / total;
  const Vec3 start = position;
  const auto& capsule = static_cast<const btConvexShape&>(*shape());
  const physics_query::Filter filter = FilterFor(*this, ownObject(), world);
  const float gap = Gap();
  Vec3 remaining = motion;
  for (int i = 0; i < kSlideContacts; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-6f) break;
    const Vec3 dir = remaining / length;
    // Sweeping the gap further finds surfaces the character already rests against.
    RaycastHit hit;
    if (!physics_query::SweepClosest(world, capsule, Pose{position, QuatIdentity()},
                                     dir * (length + gap), filter, hit)) {
      position += remaining;
      break;
    }
    const Vec3 n = hit.normal;
    // Back off far enough along the motion to keep the gap from the surface itself.
    const float approach = std::max(-glm::dot(dir, n), kMinApproach);
    // With a gap of 0.08, a head-on hit at 0.5 advances 0.42, while a hit at 60 degrees from the
    // normal backs off 0.16. The clamp prevents a step backwards when already inside the gap.
    const float advance = std::clamp(hit.distance - gap / approach, 0.0f, length);
    position += dir * advance;
    const bool walkable = Walkable(n);
    if (pass == Pass::Up) {
      if (n.y < kCeilingY) flags |= kCollidedAbove;
      break;
    }
    // Landing on walkable ground ends the leg, so the character does not creep down slopes it can
    // stand on.
    if (pass == Pass::Down && walkable) {
      flags |= kCollidedBelow;
      break;
    }
    flags |= walkable ? kCollidedBelow : (n.y < kCeilingY ? kCollidedAbove : kCollidedSides);
    remaining = dir * (length - advance);
    // Walls are met side-on so that sliding along them never lifts the character.
    Vec3 plane = n;
    if (pass == Pass::Side && !walkable) {
      Vec3 flat{n.x, 0, n.z};
      if (glm::length(flat) > 1e-4f) plane = Normalized(flat);
    }
    // Drops the part along the plane's normal: (3, 0, 4) against a wall facing (-1, 0, 0) leaves
    // (0, 0, 4).
    remaining -= plane * glm::dot(remaining, plane);
  }
  return glm::dot(position - start, heading);
}

// Pushes out of the deepest overlap only, then queries again, because one push can resolve or
// create others. The extra millimetre leaves the surfaces apart.
void CharacterController::Depenetrate(PhysicsWorld& world, Vec3& position) const {
  const physics_query::Filter filter = FilterFor(*this, ownObject(), world);
  for (int round = 0; round < kDepenetrationRounds; ++round) {
    physics_query::Penetration deepest;
    for (const auto& p :
         physics_query::Penetrations(world, *shape(), Pose{position, QuatIdentity()}, filter)) {
      if (p.depth > deepest.depth) deepest = p;
    }
    if (deepest.depth <= 1e-4f) break;
    position += deepest.normal * (deepest.depth + 1e-3f);
  }
}

}  // namespace hc
