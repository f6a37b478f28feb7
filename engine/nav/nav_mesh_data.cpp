/*
 * Owns one Detour mesh with one query object and answers path, nearest-point and random-point
 * questions on them. Create sets up the mesh from the grid, adds the tiles, then binds the query
 * to the mesh; a failure on the way destroys the half-built object. The three queries take the
 * same route: turn the area mask into a filter, snap the given points to the nearest polygon that
 * passes it, give up if there is none, and go on from that polygon.
 */
#include "engine/nav/nav_mesh_data.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/random.h"
#include "engine/nav/nav_areas.h"

namespace hc {

namespace {
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

// Detour expects numbers from 0 up to but not including 1, so a 1 is pulled just below it.
float UnitRandom() { return std::min(Random::value(), 0.99999f); }
}  // namespace

float NavMeshPath::length() const {
  float sum = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

void SetFilterMask(dtQueryFilter& filter, int areaMask) {
  // A polygon passes when it shares at least one flag with the mask; with nothing excluded, the
  // mask alone decides.
  filter.setIncludeFlags(nav_area::FlagsOfMask(areaMask));
  filter.setExcludeFlags(0);
}

Result<std::unique_ptr<NavMeshData>> NavMeshData::Create(
    const NavBuildSettings& settings, const NavTileGrid& grid,
    const std::vector<std::vector<std::uint8_t>>& tiles) {
  // The constructor is private, so make_unique cannot reach it. From here on the destructor frees
  // whatever has been allocated, including on the failure returns.
  std::unique_ptr<NavMeshData> out(new NavMeshData());
  out->settings_ = settings;
  out->grid_ = grid;
  out->mesh_ = dtAllocNavMesh();
  out->query_ = dtAllocNavMeshQuery();
  if (!out->mesh_ || !out->query_) return Result<std::unique_ptr<NavMeshData>>::Failure("navigation mesh: out of memory");

  dtNavMeshParams params{};
  params.orig[0] = grid.origin.x;
  params.orig[1] = grid.origin.y;
  params.orig[2] = grid.origin.z;
  params.tileWidth = grid.tileWidth;
  params.tileHeight = grid.tileWidth;
  params.maxTiles = grid.maxTiles;
  params.maxPolys = grid.maxPolysPerTile;
  if (dtStatusFailed(out->mesh_->init(&params)))
    return Result<std::unique_ptr<NavMeshData>>::Failure(
        "navigation mesh: Detour refused a grid of " + std::to_string(grid.maxTiles) + " tiles");
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto& blob = tiles[i];
    // Detour keeps this pointer rather than copying, and DT_TILE_FREE_DATA makes it free the
    // memory with the mesh. Hence a copy from Detour's allocator. If addTile fails, ownership
    // stays here and the copy is freed below.
    auto* data = static_cast<unsigned char*>(dtAlloc(blob.size(), DT_ALLOC_PERM));
    std::memcpy(data, blob.data(), blob.size());
    if (dtStatusFailed(out->mesh_->addTile(data, static_cast<int>(blob.size()), DT_TILE_FREE_DATA,
                                           0, nullptr))) {
      dtFree(data);
      return Result<std::unique_ptr<NavMeshData>>::Failure(
          "navigation mesh: tile " + std::to_string(i) + " is not a valid Detour tile");
    }
    ++out->tileCount_;
  }
  if (dtStatusFailed(out->query_->init(out->mesh_, kQueryNodes)))
    return Result<std::unique_ptr<NavMeshData>>::Failure("navigation mesh: query set-up failed");
  return Result<std::unique_ptr<NavMeshData>>(std::move(out));
}

NavMeshData::~NavMeshData() {
  // The query goes first because it points to the mesh.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// The spans look into the mesh's own memory, so they last only as long as it does. Slots without a
// tile are skipped, as the grid may have more slots than tiles.
std::vector<std::span<const std::uint8_t>> NavMeshData::tileBlobs() const {
  std::vector<std::span<const std::uint8_t>> out;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header && tile->dataSize > 0)
      out.emplace_back(tile->data, static_cast<std::size_t>(tile->dataSize));
  }
  return out;
}

Vec3 NavMeshData::searchExtents() const {
  // Never less than 1 to each side: a radius of 0.3 gives 1, a radius of 0.8 gives 1.6.
  const float across = std::max(settings_.agentRadius * 2, 1.0f);
  return {across, settings_.agentHeight, across};
}

void NavMeshData::CalculatePath(const Vec3& start, const Vec3& end, int areaMask,
                                NavMeshPath& path) const {
  path.Clear();
  dtQueryFilter filter;
  SetFilterMask(filter, areaMask);
  const Vec3 extents = searchExtents();
  dtPolyRef startRef = 0, endRef = 0;
  float startPoint[3], endPoint[3];
  query_->findNearestPoly(&start.x, &extents.x, &filter, &startRef, startPoint);
  query_->findNearestPoly(&end.x, &extents.x, &filter, &endRef, endPoint);
  // A reference of 0 means no polygon was near enough; the caller gets the path as Clear left it.
  if (!startRef || !endRef) return;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus status = query_->findPath(startRef, endRef, startPoint, endPoint, &filter, polys,
                                           &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return;
  // Detour may flag the result, or the polygon list may simply end before the target's polygon, as
  // when it fills up. Both count as partial.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  float last[3] = {endPoint[0], endPoint[1], endPoint[2]};
  // The target lies outside the last polygon reached, so the path ends at that polygon's closest
  // point to it.
  if (partial) query_->closestPointOnPoly(polys[polyCount - 1], endPoint, last, nullptr);

  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  query_->findStraightPath(startPoint, last, polys, polyCount, corners, nullptr, nullptr,
                           &cornerCount, kMaxCorners);
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMeshData::SamplePosition(const Vec3& source, float maxDistance, int areaMask,
                                 NavMeshHit& hit) const {
  hit = {};
  if (!(maxDistance > 0)) return false;
  dtQueryFilter filter;
  SetFilterMask(filter, areaMask);
  const Vec3 extents(maxDistance);
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(&source.x, &extents.x, &filter, &ref, nearest);
  if (!ref) return false;
  const Vec3 point(nearest[0], nearest[1], nearest[2]);
  const float distance = glm::distance(point, source);
  // The search box is a cube, whose corners lie farther out than maxDistance: with 2, a corner is
  // about 3.46 away.
  if (distance > maxDistance) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // The unchecked lookup will do here, since the reference has just come from this mesh.
  mesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit = {point, distance, 1 << poly->getArea(), true};
  return true;
}

bool NavMeshData::RandomPoint(const Vec3& center, float radius, int areaMask, Vec3& point) const {
  dtQueryFilter filter;
  SetFilterMask(filter, areaMask);
  // At least the radius in each direction, so a centre some way off the mesh can still find its
  // start polygon.
  const Vec3 extents = glm::max(searchExtents(), Vec3(radius));
  dtPolyRef startRef = 0, randomRef = 0;
  float nearest[3], found[3];
  query_->findNearestPoly(&center.x, &extents.x, &filter, &startRef, nearest);
  if (!startRef) return false;
  if (dtStatusFailed(query_->findRandomPointAroundCircle(startRef, nearest, radius, &filter,
                                                         UnitRandom, &randomRef, found)))
    return false;
  point = {found[0], found[1], found[2]};
  return true;
}

}  // namespace hc
