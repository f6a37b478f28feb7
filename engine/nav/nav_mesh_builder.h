#pragma once

#include <memory>

#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/platform/status.h"

namespace hc {

// Builds a tiled navigation mesh with Recast: the geometry is voxelised tile by tile, spans too
// low, too steep or too near a wall for the agent are dropped, and what is left becomes Detour
// polygons carrying their navigation area. Tiles are built on up to `threads` threads; the result
// does not depend on how many. Safe to call off the main thread.
Result<std::unique_ptr<NavMeshData>> BuildNavMesh(const NavGeometry& geometry,
                                                  const NavBuildSettings& settings,
                                                  int threads = 4);

}  // namespace hc
