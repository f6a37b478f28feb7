#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/platform/status.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace hc {

// How the mesh's tiles lie: a grid from `origin` on the ground plane.
struct NavTileGrid {
  Vec3 origin{0, 0, 0};
  float tileWidth = 1;
  int maxTiles = 1;
  int maxPolysPerTile = 1;
};

// A built navigation mesh: Detour's tiled mesh and the queries on it. The queries share one
// Detour query object, so they belong to the main thread; building and loading do not.
class NavMeshData {
 public:
  // One Detour tile blob per element, as dtCreateNavMeshData made it.
  static Result<std::unique_ptr<NavMeshData>> Create(const NavBuildSettings& settings,
                                                     const NavTileGrid& grid,
                                                     const std::vector<std::vector<std::uint8_t>>& tiles);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  const NavBuildSettings& settings() const { return settings_; }
  const NavTileGrid& grid() const { return grid_; }
  int tileCount() const { return tileCount_; }
  // Every tile's blob, in the order they were added.
  std::vector<std::span<const std::uint8_t>> tileBlobs() const;
  dtNavMesh& detour() { return *mesh_; }
  const dtNavMesh& detour() const { return *mesh_; }

  // The path from `start` to `end` over polygons of the areas in `areaMask`.
  void CalculatePath(const Vec3& start, const Vec3& end, int areaMask, NavMeshPath& path) const;
  // The nearest point of the mesh within `maxDistance` of `source`.
  bool SamplePosition(const Vec3& source, float maxDistance, int areaMask, NavMeshHit& hit) const;
  // A random point on the polygons that reach within `radius` of the mesh point nearest
  // `center`, drawn with the engine's generator.
  bool RandomPoint(const Vec3& center, float radius, int areaMask, Vec3& point) const;
  // Half the box searched around a point for the polygon it stands on.
  Vec3 searchExtents() const;

 private:
  NavMeshData() = default;

  NavBuildSettings settings_;
  NavTileGrid grid_;
  int tileCount_ = 0;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

// The filter a query uses for an area mask.
void SetFilterMask(dtQueryFilter& filter, int areaMask);

}  // namespace hc
