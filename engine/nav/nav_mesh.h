#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/nav/nav_areas.h"
#include "engine/nav/nav_mesh_path.h"

namespace hc {

// Queries on the current engine's navigation mesh, as game code asks them. Without a mesh they
// find nothing.
class NavMesh {
 public:
  static constexpr int AllAreas = nav_area::kAllAreas;

  // The nearest mesh point within `maxDistance` of `source`, on polygons of `areaMask`.
  static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  // False when the path is invalid; a partial path still returns true.
  static bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path);
  // A random mesh point about `radius` around the mesh point nearest `center`.
  static bool RandomPoint(const Vec3& center, float radius, int areaMask, Vec3& point);
  static int GetAreaFromName(std::string_view name) { return nav_area::FromName(name); }
};

}  // namespace hc
