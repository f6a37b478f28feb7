// Navigation on a city-sized scene (a 400 m square of 10 × 10 blocks of buildings, 12 m
// streets and street furniture): the mesh build, path queries over 100 random pairs, and crowd
// updates with 10, 50 and 200 agents walking between random points. Queries and crowds run
// once through the engine and once on bare Detour (dtNavMeshQuery, dtCrowd) on the same mesh,
// with the same pairs and the same targets.
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_types.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"

namespace {

using namespace hc;

// Builds one synthetic city and times navigation on it. The city's geometry, its finished mesh and
// 200 random points are made once, on the first call to TheCity, and the benchmarks all read that
// one copy. Path runs take the points two at a time, as start and end, while crowd runs share them
// out through TargetOf. The engine and plain Detour versions walk the same loops, so a change to
// the points, the targets or the loop on one side has to be made on the other too, or the two
// timings stop being comparable.
constexpr int kBlocks = 10;
constexpr float kBlockSide = 28;
constexpr float kStreetWidth = 12;
constexpr float kCitySide = kBlocks * (kBlockSide + kStreetWidth);
constexpr int kBuildingsPerBlockSide = 3;
constexpr int kFurniturePerBlock = 8;
constexpr int kPairs = 100;
constexpr int kTargetsPerAgent = 8;
constexpr float kFrame = 1.0f / 60;
// At 1/60 s a frame this is 5 s of walking towards each target.
constexpr int kRetargetFrames = 300;
constexpr unsigned kSeed = 20261224;

// The position is the box's centre and the size its full edge lengths, so a box standing on y = 0
// needs its centre at half its height.
void AddBox(const Vec3& center, const Vec3& size, float yawDegrees = 0) {
  GameObject* go = GameObject::Create("Box");
  go->transform()->setPosition(center);
  go->transform()->setEulerAngles({0, yawDegrees, 0});
  go->AddComponent<BoxCollider>()->size = size;
}

// The city as static box colliders: ground, pavements, buildings of several heights, and
// benches and bins along the pavements.
void BuildCity() {
  // A fixed seed gives the same building heights on each run of one build, which keeps timings
  // comparable between runs.
  std::mt19937 rng(kSeed);
  std::uniform_real_distribution<float> height(6, 40), unit(0, 1);
  // A centre at -0.5 with a height of 1 puts the top of the ground at y = 0.
  AddBox({kCitySide / 2, -0.5f, kCitySide / 2}, {kCitySide, 1, kCitySide});
  const float plot = kBlockSide / kBuildingsPerBlockSide;
  for (int bx = 0; bx < kBlocks; ++bx) {
    for (int bz = 0; bz < kBlocks; ++bz) {
      // Half a street lies before the first block: block 0 spans 6 to 34 m and block 1 starts at
      // 46 m, which leaves a full 12 m street between them.
      const float x0 = bx * (kBlockSide + kStreetWidth) + kStreetWidth / 2;
      const float z0 = bz * (kBlockSide + kStreetWidth) + kStreetWidth / 2;
      AddBox({x0 + kBlockSide / 2, 0.1f, z0 + kBlockSide / 2}, {kBlockSide, 0.2f, kBlockSide});
      for (int i = 0; i < kBuildingsPerBlockSide; ++i)
        for (int j = 0; j < kBuildingsPerBlockSide; ++j) {
          if (i == 1 && j == 1) continue;  // a courtyard in the middle
          const float h = height(rng);
          // A plot is 28 / 3, about 9.33 m. Taking 2 m off each side length leaves 2 m alleys
          // between neighbours and 1 m to the block's edge.
          AddBox({x0 + (i + 0.5f) * plot, h / 2, z0 + (j + 0.5f) * plot},
                 {plot - 2, h, plot - 2});
        }
      for (int k = 0; k < kFurniturePerBlock; ++k)
        AddBox({x0 + unit(rng) * kBlockSide, 0.6f, z0 - 1.5f}, {1.6f, 0.8f, 0.6f}, unit(rng) * 30);
    }
  }
}

// The constructor's order matters: the types are registered before the boxes are created, the
// geometry is collected from the finished scene, the mesh is built from that geometry, and the
// points are drawn from the mesh.
struct City {
  City() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    BuildCity();
    geometry = CollectNavGeometry();
    auto built = BuildNavMesh(geometry, settings);
    // Without a mesh there is nothing to measure, so the whole program ends with the builder's
    // message.
    if (!built) {
      std::fprintf(stderr, "nav_bench: %s\n", built.Error().c_str());
      std::exit(1);
    }
    mesh = std::shared_ptr<NavMeshData>(std::move(built).Value());
    NavWorld::Current().SetMesh(mesh);
    Random::InitState(kSeed);
    // Two points for each pair: pair i runs from points[2 * i] to points[2 * i + 1].
    for (int i = 0; i < kPairs * 2; ++i) {
      Vec3 p;
      mesh->RandomPoint({kCitySide / 2, 0, kCitySide / 2}, kCitySide, 1, p);
      points.push_back(p);
    }
  }
  // Declared first, so it is destroyed last, after the mesh and the geometry.
  Engine engine;
  NavBuildSettings settings;
  NavGeometry geometry;
  std::shared_ptr<NavMeshData> mesh;
  std::vector<Vec3> points;
};

// The benchmark that runs first pays for building the city, but before its timed loop starts, so
// the setup stays out of the figures.
City& TheCity() {
  static City city;
  return city;
}

void BM_BuildCityMesh(benchmark::State& state) {
  City& city = TheCity();
  const int threads = static_cast<int>(state.range(0));
  // Each result is a temporary that dies at the end of the statement, so freeing the mesh is timed
  // as well. The shared city.mesh is left alone.
  for (auto _ : state) benchmark::DoNotOptimize(BuildNavMesh(city.geometry, city.settings, threads));
  state.counters["tiles"] = city.mesh->tileCount();
  state.counters["triangles+boxes"] =
      static_cast<double>(city.geometry.triangles.size() / 3 + city.geometry.solids.size());
}
BENCHMARK(BM_BuildCityMesh)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Path_Engine(benchmark::State& state) {
  City& city = TheCity();
  NavMeshPath path;
  std::size_t corners = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter is the total for one pass over the 100 pairs, however
    // many passes are run. It can be held against the bare version's count.
    corners = 0;
    for (int i = 0; i < kPairs; ++i) {
      city.mesh->CalculatePath(city.points[2 * i], city.points[2 * i + 1], 1, path);
      corners += path.corners.size();
    }
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_Path_Engine)->Unit(benchmark::kMicrosecond);

// The same steps on Detour's own query: nearest polygons, the polygon path, the corners.
void BM_Path_BareDetour(benchmark::State& state) {
  City& city = TheCity();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  // 4096 is the size of the query's node pool, which limits how far one search can spread.
  query->init(&city.mesh->detour(), 4096);
  dtQueryFilter filter;
  // Only polygons with flag bit 1 set pass, the same value that the engine version hands to
  // CalculatePath.
  filter.setIncludeFlags(1);
  const Vec3 extents = city.mesh->searchExtents();
  constexpr int kMaxPolys = 512, kMaxCorners = 256;
  dtPolyRef polys[kMaxPolys];
  float corners[kMaxCorners * 3];
  std::size_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (int i = 0; i < kPairs; ++i) {
      const Vec3& a = city.points[2 * i];
      const Vec3& b = city.points[2 * i + 1];
      dtPolyRef startRef = 0, endRef = 0;
      float start[3], end[3];
      // Detour takes a pointer to three floats, so this relies on x, y and z lying next to each
      // other in Vec3. If no polygon is near, the reference stays 0, the path search fails and the
      // pair adds no corners.
      query->findNearestPoly(&a.x, &extents.x, &filter, &startRef, start);
      query->findNearestPoly(&b.x, &extents.x, &filter, &endRef, end);
      int polyCount = 0, cornerCount = 0;
      query->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPolys);
      query->findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                              kMaxCorners);
      total += cornerCount;
    }
  }
  state.counters["corners"] = static_cast<double>(total);
  dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_Path_BareDetour)->Unit(benchmark::kMicrosecond);

// Agent i starts at point i and walks to points i + 1, i + 2, ... in turn, the next one every
// kRetargetFrames frames.
const Vec3& TargetOf(const City& city, int agent, int round) {
  // Agent 2 in round 3 gets index 2 * 8 + 3 + 1 = 20. The modulo wraps round the 200 points, so
  // agent 25 uses the same ones as agent 0.
  return city.points[(agent * kTargetsPerAgent + round + 1) % city.points.size()];
}

void BM_Crowd_Engine(benchmark::State& state) {
  City& city = TheCity();
  const int count = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->setPosition(city.points[(i * kTargetsPerAgent) % city.points.size()]);
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  NavWorld& world = NavWorld::Current();
  int frame = 0;
  for (auto _ : state) {
    // True on frame 0 too, which gives the agents their first target. The 1200 iterations retarget
    // at frames 0, 300, 600 and 900.
    if (frame % kRetargetFrames == 0)
      for (int i = 0; i < count; ++i) agents[i]->SetDestination(TargetOf(city, i, frame / kRetargetFrames));
    world.UpdateAgents(kFrame);
    ++frame;
  }
  // The engine outlives this run, so its agents are removed here; otherwise the next agent count
  // would start on top of them.
  for (NavMeshAgent* a : agents) Engine::Current().DestroyImmediate(a->gameObject());
}
BENCHMARK(BM_Crowd_Engine)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_Crowd_BareDetour(benchmark::State& state) {
  City& city = TheCity();
  const int count = static_cast<int>(state.range(0));
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(NavWorld::kMaxAgents, NavWorld::kMaxAgentRadius, &city.mesh->detour());
  const Vec3 extents = city.mesh->searchExtents();
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2;
  params.maxAcceleration = 8;
  params.maxSpeed = 3.5f;
  // The ranges follow from the radius: 0.5 * 12 = 6 m for neighbours and 0.5 * 30 = 15 m for path
  // shortcuts.
  params.collisionQueryRange = params.radius * 12;
  params.pathOptimizationRange = params.radius * 30;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Snaps a point to the mesh, writing the snapped position to out and returning its polygon, or 0
  // if none is in reach.
  auto nearest = [&](const Vec3& p, float* out) {
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(&p.x, &extents.x, crowd->getFilter(0), &ref, out);
    return ref;
  };
  std::vector<int> slots;
  for (int i = 0; i < count; ++i) {
    float at[3];
    nearest(city.points[(i * kTargetsPerAgent) % city.points.size()], at);
    // The crowd copies the position and parameters, so both may be reused. The returned index is
    // what requestMoveTarget needs later.
    slots.push_back(crowd->addAgent(at, &params));
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame % kRetargetFrames == 0)
      for (int i = 0; i < count; ++i) {
        float at[3];
        const dtPolyRef ref = nearest(TargetOf(city, i, frame / kRetargetFrames), at);
        crowd->requestMoveTarget(slots[i], ref, at);
      }
    crowd->update(kFrame, nullptr);
    ++frame;
  }
  // Frees the crowd and its agents. The mesh was only borrowed and stays with the city.
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_Crowd_BareDetour)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
