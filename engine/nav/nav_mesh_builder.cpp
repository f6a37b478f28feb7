/*
 * Turns scene geometry into a tiled Detour mesh. BuildNavMesh checks the settings, works out a box
 * per triangle and solid, sizes the tile grid, then lets worker threads draw tile numbers from one
 * atomic counter. BuildTile takes one tile through the Recast stages, each needing the one before:
 * voxels, filters, compact field, area marks, erosion, regions, contours, polygons, detail. It
 * hands back a Detour blob, an error, or neither when the tile is empty. The workers read shared
 * input and write separate result slots, so they need no lock, and errors are looked at once the
 * threads have joined.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "engine/nav/nav_areas.h"

namespace hc {

namespace {

// Detour's own limit for a polygon; dtCreateNavMeshData refuses larger ones.
constexpr int kVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;      // metres
constexpr float kMaxSimplificationError = 1.3f;  // voxels
constexpr int kMinRegionSide = 8;            // voxels
constexpr int kMergeRegionSide = 20;         // voxels
constexpr float kDetailSampleCells = 6.0f;
// The other 10 bits are the salt by which Detour tells stale references apart, and it refuses a
// mesh with fewer. Tiles and polygons share the 22: 8 bits of tiles leave 14 bits, or 16384
// polygons per tile.
constexpr int kRefBits = 22;                 // tile and polygon bits of a 32-bit reference

// These let unique_ptr release Recast's objects through Recast's own free functions, so the early
// error returns in BuildTile leak none of them.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Shifted up by one because Recast keeps 0 for unwalkable, so area 0 becomes 1. BuildTile takes
// the one off again before the polygons reach Detour. Recast's spans hold the id in six bits, so
// areas above 62 do not fit.
unsigned char RecastArea(int area) {
  return area == nav_area::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

// The geometry with the boxes around its pieces, for picking what each tile rasterises.
struct Indexed {
  // A reference: the caller's geometry has to outlive the workers, which BuildNavMesh ensures by
  // joining them before it returns.
  const NavGeometry& geometry;
  // Entry t belongs to the three indices from t * 3 on in the geometry's triangle list.
  std::vector<Bounds> triangleBounds;
  std::vector<Bounds> solidBounds;
  std::vector<unsigned char> triangleAreas;  // Recast ids
};

// Height is left out because a tile spans the whole height of the scene. Boxes that only touch the
// edge count as overlapping.
bool OverlapsXZ(const Bounds& b, const float* lo, const float* hi) {
  const Vec3 mn = b.min(), mx = b.max();
  return mx.x >= lo[0] && mn.x <= hi[0] && mx.z >= lo[2] && mn.z <= hi[2];
}

// The heights where a vertical line through (x, z) enters and leaves the solid.
std::optional<std::pair<float, float>> VerticalSpan(const NavSolid& s, float x, float z) {
  // Starts with the whole vertical line and cuts it by the pair of faces across each axis; what
  // survives all the cuts is inside. This relies on the axes being at right angles to each other.
  float enter = -INFINITY, leave = INFINITY;
  // Measured from the point at world height 0, so the results below are world heights, not heights
  // relative to the centre.
  const Vec3 offset(x - s.center.x, -s.center.y, z - s.center.z);
  for (const Vec3& axis : s.axes) {
    const float lengthSq = glm::dot(axis, axis);
    if (lengthSq <= 0) return std::nullopt;
    const float along = glm::dot(offset, axis) / lengthSq;  // in half extents, at height 0
    const float rise = axis.y / lengthSq;                   // change per metre of height
    // The line runs parallel to this pair of faces, so it is between them at every height or at
    // none, and dividing by the rise would blow up.
    if (std::abs(rise) < 1e-8f) {
      if (std::abs(along) > 1) return std::nullopt;
      continue;
    }
    // An upright box centred at height 2 with half height 0.5 gives along -4 and rise 2, so the
    // line enters at 1.5 and leaves at 2.5. An axis pointing down yields the two in reverse, hence
    // the swap.
    float t0 = (-1 - along) / rise, t1 = (1 - along) / rise;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave) return std::nullopt;
  return std::make_pair(enter, leave);
}

// The area of a solid's top: walkable when its most upward face is not too steep.
unsigned char TopArea(const NavSolid& s, float slopeDegrees) {
  // An axis's y over its length is the cosine of its angle to the vertical; either end may point
  // up, so the sign is dropped. With a 45 degree limit the threshold is about 0.707, and a box
  // tilted by 30 degrees passes with 0.866.
  float up = 0;
  for (const Vec3& axis : s.axes) {
    const float len = glm::length(axis);
    if (len > 0) up = std::max(up, std::abs(axis.y) / len);
  }
  return up >= std::cos(glm::radians(slopeDegrees)) ? RecastArea(s.area) : RC_NULL_AREA;
}

// Fills each column a solid covers with one span from bottom to top. Triangles would give only the
// shell and leave the inside of a box looking like open space.
void AddSolids(rcContext& ctx, rcHeightfield& hf, const Indexed& in, const rcConfig& cfg,
               float slope) {
  const auto& solids = in.geometry.solids;
  for (std::size_t i = 0; i < solids.size(); ++i) {
    if (!OverlapsXZ(in.solidBounds[i], cfg.bmin, cfg.bmax)) continue;
    const Vec3 lo = in.solidBounds[i].min(), hi = in.solidBounds[i].max();
    // The box may reach past the tile, so the column range is clamped to the heightfield. With
    // cells of 0.25 and the tile starting at 0, an edge at 1.1 falls in column 4.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - cfg.bmin[0]) / cfg.cs)));
    const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((hi.x - cfg.bmin[0]) / cfg.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - cfg.bmin[2]) / cfg.cs)));
    const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((hi.z - cfg.bmin[2]) / cfg.cs)));
    const unsigned char area = TopArea(solids[i], slope);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        // The cell's centre stands for the whole column: where it misses the solid, the column
        // gets no span.
        const float wx = cfg.bmin[0] + (x + 0.5f) * cfg.cs;
        const float wz = cfg.bmin[2] + (z + 0.5f) * cfg.cs;
        const auto span = VerticalSpan(solids[i], wx, wz);
        if (!span) continue;
        // Rounded outwards to whole voxels: with cells 0.2 high, a span from 0.5 to 1.1 above the
        // tile's floor covers voxels 2 to 6. The clamps keep the top at least one above the
        // bottom, so a very thin solid still leaves a span.
        const float bottom = std::floor((span->first - cfg.bmin[1]) / cfg.ch);
        const float top = std::ceil((span->second - cfg.bmin[1]) / cfg.ch);
        const int smin = std::clamp(static_cast<int>(bottom), 0, RC_SPAN_MAX_HEIGHT - 1);
        const int smax = std::clamp(static_cast<int>(top), smin + 1, RC_SPAN_MAX_HEIGHT);
        // Where spans overlap and their tops lie within the climb of each other, Recast merges
        // them and keeps the larger area id.
        rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                  static_cast<unsigned short>(smax), area, cfg.walkableClimb);
      }
    }
  }
}

// A solid's own area covers the floor it stands on as well as its top: a low box of another
// area would otherwise merge into the floor's span and take the floor's area.
void MarkSolidAreas(rcContext& ctx, rcCompactHeightfield& chf, const Indexed& in, const rcConfig& cfg) {
  const auto& solids = in.geometry.solids;
  for (std::size_t i = 0; i < solids.size(); ++i) {
    const NavSolid& s = solids[i];
    // Recast's marking changes only spans that are still walkable. A kNotWalkable solid sets them
    // to the null area and so cuts a hole; a kWalkable one is skipped, or it would overwrite a
    // special area beneath it.
    if (s.area == nav_area::kWalkable || !OverlapsXZ(in.solidBounds[i], cfg.bmin, cfg.bmax)) continue;
    // AddSolids rounds tops up to a whole voxel, so the span can end above the real box; the two
    // extra cells keep it inside the marked range.
    const Vec3 lo = in.solidBounds[i].min(), hi = in.solidBounds[i].max() + Vec3(0, cfg.ch * 2, 0);
    // With two axes level, the box's outline seen from above is the parallelogram they span, and
    // it can be marked exactly even when turned about the vertical. A tilted solid marks its whole
    // bounding box instead, which covers more ground.
    const bool upright = std::abs(s.axes[0].y) < 1e-4f && std::abs(s.axes[2].y) < 1e-4f;
    if (!upright) {
      rcMarkBoxArea(&ctx, &lo.x, &hi.x, RecastArea(s.area), chf);
      continue;
    }
    // Listed in order around the outline, so that the polygon does not cross itself.
    const Vec3 corners[4] = {s.center - s.axes[0] - s.axes[2], s.center - s.axes[0] + s.axes[2],
                             s.center + s.axes[0] + s.axes[2], s.center + s.axes[0] - s.axes[2]};
    float footprint[12];
    for (int k = 0; k < 4; ++k) {
      footprint[k * 3] = corners[k].x;
      footprint[k * 3 + 1] = 0;
      footprint[k * 3 + 2] = corners[k].z;
    }
    rcMarkConvexPolyArea(&ctx, footprint, 4, lo.y, hi.y, RecastArea(s.area), chf);
  }
}

// At most one of the two is filled; both empty is a valid result for a tile with no ground to walk
// on.
struct TileResult {
  std::vector<std::uint8_t> blob;  // empty: nothing walkable in the tile
  std::string error;
};

TileResult BuildTile(const Indexed& in, const NavBuildSettings& s, const Vec3& origin, float tileWidth,
                     float minY, float maxY, int tileX, int tileZ) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Each rounding errs against the agent. With cells 0.2 high and 0.3 wide, a height of 1.9
  // becomes 10 voxels, a climb of 0.5 becomes 2 and a radius of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = kMaxSimplificationError;
  // Recast counts region sizes in cells, so the sides are squared: 64 and 400.
  cfg.minRegionArea = kMinRegionSide * kMinRegionSide;
  cfg.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = s.tileSize;
  // Extra cells around the tile let erosion and regions see the neighbouring ground, so edges meet
  // the next tile. A radius of 2 gives a border of 5, and a 64 cell tile becomes 74 wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.cellSize * kDetailSampleCells;
  cfg.detailSampleMaxError = s.cellHeight;
  const float border = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = origin.x + tileX * tileWidth - border;
  cfg.bmin[1] = minY;
  cfg.bmin[2] = origin.z + tileZ * tileWidth - border;
  cfg.bmax[0] = origin.x + (tileX + 1) * tileWidth + border;
  cfg.bmax[1] = maxY;
  cfg.bmax[2] = origin.z + (tileZ + 1) * tileWidth + border;
  const std::string where =
      "navigation tile (" + std::to_string(tileX) + ", " + std::to_string(tileZ) + "): ";

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {{}, where + "out of memory for the heightfield"};

  const NavGeometry& g = in.geometry;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  for (std::size_t t = 0; t < in.triangleBounds.size(); ++t) {
    if (!OverlapsXZ(in.triangleBounds[t], cfg.bmin, cfg.bmax)) continue;
    // Only the index triples are picked out; they still point into the full vertex array, so
    // nothing is renumbered.
    tris.insert(tris.end(), g.triangles.begin() + t * 3, g.triangles.begin() + t * 3 + 3);
    areas.push_back(in.triangleAreas[t]);
  }
  const int nt = static_cast<int>(areas.size());
  const int nv = static_cast<int>(g.vertices.size() / 3);
  if (nt > 0) {
    // This only clears the area of steep triangles. They are still rasterised, since they must
    // block the way. It writes to the tile's own copy of the areas, not to the shared input.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, tris.data(), nt,
                               areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, tris.data(), areas.data(), nt, *hf,
                              cfg.walkableClimb))
      return {{}, where + "rasterising the triangles failed"};
  }
  AddSolids(ctx, *hf, in, cfg, s.agentSlope);

  // The first filter can make spans walkable again, such as a kerb within the climb; the next two
  // only take spans away, so what it restores still has to pass them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return {{}, where + "building the compact heightfield failed"};
  hf.reset();
  // Marked before the erosion, so that the agent's radius is also kept clear around holes cut by
  // unwalkable solids.
  MarkSolidAreas(ctx, *chf, in, cfg);
  // Erosion pulls the walkable area in by the radius, so an agent's centre may go anywhere on what
  // is left. The regions grow from the distance field, which therefore comes first.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return {{}, where + "building the regions failed"};

  std::unique_ptr<rcContourSet, ContoursDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return {{}, where + "building the contours failed"};
  if (cset->nconts == 0) return {};
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return {{}, where + "building the polygons failed"};
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return {{}, where + "building the detail mesh failed"};
  // Recast lifts the detail samples by one cell above the surface they sample; the polygon
  // corners are not lifted, so without this an agent rides a cell high over uneven ground.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
  if (pmesh->npolys == 0) return {};
  // Detour's vertex indices are 16 bits wide with 0xffff reserved, and it would refuse the tile
  // without saying why.
  if (pmesh->nverts >= 0xffff) return {{}, where + "more than 65534 vertices; use smaller tiles"};

  for (int i = 0; i < pmesh->npolys; ++i) {
    // Takes off the one RecastArea added. The flags must be set as well: query filters match
    // flags, and a polygon without any is never found.
    const int area = pmesh->areas[i] - 1;
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = nav_area::FlagsOf(area);
  }

  // Links start in the tile that holds their start point.
  std::vector<float> linkVerts, linkRadii;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned char> linkAreas, linkDirs;
  std::vector<unsigned int> linkIds;
  // The tile's own square without its border. The tests below include the lower edge and leave out
  // the upper, so a link starting on a shared edge goes to one tile, not two.
  const float tx0 = cfg.bmin[0] + border, tx1 = cfg.bmax[0] - border;
  const float tz0 = cfg.bmin[2] + border, tz1 = cfg.bmax[2] - border;
  for (std::size_t i = 0; i < g.links.size(); ++i) {
    const NavLink& link = g.links[i];
    if (link.start.x < tx0 || link.start.x >= tx1 || link.start.z < tz0 || link.start.z >= tz1)
      continue;
    linkVerts.insert(linkVerts.end(), {link.start.x, link.start.y, link.start.z, link.end.x,
                                       link.end.y, link.end.z});
    linkRadii.push_back(link.radius);
    linkFlags.push_back(nav_area::FlagsOf(link.area));
    linkAreas.push_back(static_cast<unsigned char>(link.area));
    linkDirs.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    // The link's index in the geometry, which leads from a Detour connection back to its NavLink.
    linkIds.push_back(static_cast<unsigned int>(i));
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.offMeshConVerts = linkVerts.data();
  params.offMeshConRad = linkRadii.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConDir = linkDirs.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(linkIds.size());
  // In metres, unlike the voxel counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tileX;
  params.tileY = tileZ;
  params.tileLayer = 0;
  // Recast has already taken the border off this box, so it is the tile's own square; cfg's box
  // would overlap the neighbours.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {{}, where + "Detour refused the polygons"};
  // Detour allocated the data, so it is copied out and given back with dtFree.
  TileResult out{std::vector<std::uint8_t>(data, data + size), {}};
  dtFree(data);
  return out;
}

// The smallest number of bits that can number `count` items: 1 needs 0, 5 needs 3, 64 needs 6.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

Result<std::unique_ptr<NavMeshData>> BuildNavMesh(const NavGeometry& geometry,
                                                  const NavBuildSettings& settings, int threads) {
  using R = Result<std::unique_ptr<NavMeshData>>;
  if (geometry.empty()) return R::Failure("navigation mesh: the scene has no static colliders or walkable meshes");
  // Written as negated comparisons so that NaN is refused too.
  if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSize < 16 ||
      !(settings.agentRadius >= 0) || !(settings.agentHeight > 0))
    return R::Failure("navigation mesh: cell sizes and agent height must be positive, tiles at least 16 cells");

  Indexed in{geometry, {}, {}, {}};
  const auto& v = geometry.vertices;
  for (std::size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (int k = 0; k < 3; ++k) {
      const int i = geometry.triangles[t + k] * 3;
      lo = glm::min(lo, Vec3(v[i], v[i + 1], v[i + 2]));
      hi = glm::max(hi, Vec3(v[i], v[i + 1], v[i + 2]));
    }
    in.triangleBounds.push_back(Bounds::FromMinMax(lo, hi));
    in.triangleAreas.push_back(RecastArea(geometry.triangleAreas[t / 3]));
  }
  for (const NavSolid& s : geometry.solids) in.solidBounds.push_back(BoundsOf(s));

  const Bounds bounds = geometry.bounds();
  const Vec3 lo = bounds.min(), hi = bounds.max();
  const float tileWidth = settings.tileSize * settings.cellSize;
  // At least one tile, even for a scene with no width. A scene 50 wide with tiles of 16 takes 4,
  // the last reaching past the edge.
  const int tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWidth)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileWidth)));
  const int tileBits = BitsFor(tilesX * tilesZ);
  // 14 bits still leave 8 for polygons, 256 per tile.
  if (tileBits > 14)
    return R::Failure("navigation mesh: " + std::to_string(tilesX * tilesZ) +
                      " tiles are more than a mesh holds; use larger tiles");
  NavTileGrid grid;
  grid.origin = lo;
  grid.tileWidth = tileWidth;
  // Rounded up to a power of two, as references hold whole bits: 25 tiles take 5 bits, so 32 slots
  // and 17 bits of polygons.
  grid.maxTiles = 1 << tileBits;
  grid.maxPolysPerTile = 1 << (kRefBits - tileBits);

  const int count = tilesX * tilesZ;
  // Sized up front, so no slot moves while the threads write.
  std::vector<TileResult> results(count);
  std::atomic<int> next{0};
  auto work = [&] {
    // Each fetch hands out a number once, so no tile is built twice. Numbers run along x first:
    // with 4 tiles across, 6 is tile (2, 1). The height range is the same for all, so voxel
    // heights agree across tile edges.
    for (int i = next++; i < count; i = next++)
      results[i] = BuildTile(in, settings, lo, tileWidth, lo.y - settings.cellHeight,
                             hi.y + settings.agentHeight, i % tilesX, i / tilesX);
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too; with `threads` at 1 or less it builds
  // everything alone.
  for (int t = 1; t < std::min(threads, count); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  std::vector<std::vector<std::uint8_t>> blobs;
  // Read in tile order, so when several tiles fail the lowest numbered one is reported, whichever
  // thread finished first.
  for (auto& r : results) {
    if (!r.error.empty()) return R::Failure(r.error);
    if (!r.blob.empty()) blobs.push_back(std::move(r.blob));
  }
  if (blobs.empty()) return R::Failure("navigation mesh: nothing in the scene is walkable for the agent");
  return NavMeshData::Create(settings, grid, blobs);
}

}  // namespace hc
