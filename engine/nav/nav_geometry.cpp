/*
 * Gathers the scene's static shapes into one world-space value for the navigation mesh builder.
 * CollectNavGeometry() goes through colliders, then meshes under a NavMeshModifier, then links,
 * and PlacementOf() decides whether a shape takes part and with which area. Meshes become
 * triangles, while boxes and the remaining collider shapes become solids. The result holds copied
 * numbers rather than references to scene objects, so it can be used away from the scene.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_link.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"

namespace hc {

// Vertices are not shared between triangles. With two triangles stored there are 18 floats, so
// `first` is 6 and the new indices are 6, 7 and 8. Exactly one area is added per triangle to keep
// the two arrays in step.
void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area) {
  const int first = static_cast<int>(vertices.size() / 3);
  for (const Vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
  triangleAreas.push_back(static_cast<unsigned char>(area));
}

// Summing the absolute axes gives the farthest reach along each world axis. A box with
// half-extents of 1, turned 45 degrees about y, has x parts of about 0.71 and 0.71, so it reaches
// 1.41 along x.
Bounds BoundsOf(const NavSolid& solid) {
  Vec3 extents(0);
  for (const Vec3& axis : solid.axes) extents += glm::abs(axis);
  return {solid.center, extents};
}

Bounds NavGeometry::bounds() const {
  // Without this return the infinite starting corners would come back as the bounds. Links count
  // neither here nor below, so link ends do not widen the box.
  if (empty()) return {};
  Vec3 lo(INFINITY), hi(-INFINITY);
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  for (const NavSolid& s : solids) {
    const Bounds b = BoundsOf(s);
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
  }
  return Bounds::FromMinMax(lo, hi);
}

namespace {

struct Placement {
  bool included;
  int area;
};

// Without a modifier on the object or above it, a shape takes part as walkable ground.
Placement PlacementOf(const GameObject& object) {
  const NavMeshModifier* modifier = object.GetComponentInParent<NavMeshModifier>();
  if (!modifier) return {true, nav_area::kWalkable};
  return {!modifier->ignoreFromBuild, modifier->area};
}

void AddBox(NavGeometry& out, const Transform& t, const Vec3& center, const Vec3& size, int area) {
  // The absolute value keeps the half-extents positive under a mirrored scale: size 1 with scale
  // -2 gives 1. The scale has to be applied here because the direction vectors below are unit
  // length.
  const Vec3 half = glm::abs(size * t.lossyScale()) * 0.5f;
  NavSolid solid;
  solid.center = t.TransformPoint(center);
  solid.axes[0] = t.right() * half.x;
  solid.axes[1] = t.up() * half.y;
  solid.axes[2] = t.forward() * half.z;
  solid.area = area;
  out.solids.push_back(solid);
}

// Each vertex is transformed once, however many triangles use it. Indices must lie within
// `vertices`, and one or two left over at the end are ignored. `triangles` is generic so that
// colliders and render meshes can pass their own index containers.
void AddMesh(NavGeometry& out, const Transform& t, const std::vector<Vec3>& vertices,
             const auto& triangles, int area) {
  std::vector<Vec3> world;
  world.reserve(vertices.size());
  for (const Vec3& v : vertices) world.push_back(t.TransformPoint(v));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    out.AddTriangle(world[triangles[i]], world[triangles[i + 1]], world[triangles[i + 2]], area);
}

void AddCollider(NavGeometry& out, const Collider& collider, int area) {
  const Transform& t = *collider.transform();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    AddBox(out, t, box->center, box->size, area);
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    // A mesh collider without a mesh adds nothing.
    if (mesh->mesh()) AddMesh(out, t, mesh->mesh()->vertices, mesh->mesh()->triangles, area);
  } else {
    // Spheres and capsules block as the box around them.
    const Bounds b = collider.bounds();
    NavSolid solid;
    solid.center = b.center;
    solid.axes[0] = {b.extents.x, 0, 0};
    solid.axes[1] = {0, b.extents.y, 0};
    solid.axes[2] = {0, 0, b.extents.z};
    solid.area = area;
    out.solids.push_back(solid);
  }
}

}  // namespace

NavGeometry CollectNavGeometry() {
  NavGeometry out;
  for (Collider* collider : FindObjectsOfType<Collider>()) {
    // Triggers do not block, and bodies and characters move, so baking them in would leave
    // obstacles where they happened to stand.
    if (!collider->isActiveAndEnabled() || collider->isTrigger || collider->attachedRigidbody() ||
        dynamic_cast<CharacterController*>(collider))
      continue;
    const Placement p = PlacementOf(*collider->gameObject());
    if (p.included) AddCollider(out, *collider, p.area);
  }
  // Render meshes take part only with a modifier on them or above them. An object that has both a
  // collider and such a mesh adds both shapes.
  for (MeshFilter* filter : FindObjectsOfType<MeshFilter>()) {
    if (!filter->isActiveAndEnabled() || !filter->mesh ||
        !filter->gameObject()->GetComponentInParent<NavMeshModifier>())
      continue;
    const Placement p = PlacementOf(*filter->gameObject());
    if (p.included)
      AddMesh(out, *filter->transform(), filter->mesh->vertices(), filter->mesh->triangles(),
              p.area);
  }
  for (NavMeshLink* link : FindObjectsOfType<NavMeshLink>()) {
    if (!link->isActiveAndEnabled()) continue;
    const Transform& t = *link->transform();
    // Half the width becomes the search radius, with a floor of 0.05 so that a zero-width link can
    // still find the mesh. The area is the link's own; modifiers are not consulted.
    out.links.push_back({t.TransformPoint(link->startPoint), t.TransformPoint(link->endPoint),
                         std::max(link->width * 0.5f, 0.05f), link->bidirectional, link->area});
  }
  return out;
}

}  // namespace hc
