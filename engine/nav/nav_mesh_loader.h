#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/platform/status.h"

namespace hc {

// Where a scene's navigation mesh is kept: baked by the tools beside the scene file
// ("1_CityMissions.json" -> "1_CityMissions.navmesh"), or cached in the data folder
// ("navmesh/1_CityMissions.navmesh").
struct NavMeshFiles {
  std::filesystem::path scene;
  std::filesystem::path baked;
  std::filesystem::path cache;

  static NavMeshFiles For(const std::filesystem::path& sceneFile);
};

// The mesh in `file` when it is no older than `scene` and was built with `settings`; null when
// the file is missing, stale or damaged (damage is logged, naming the file).
std::shared_ptr<NavMeshData> LoadFreshNavMesh(const std::filesystem::path& file,
                                              const std::filesystem::path& scene,
                                              const NavBuildSettings& settings);

// Gives the navigation world the mesh of a scene that was just built: the baked file, else the
// cache, else a build on a worker thread from the scene's geometry as it stands, written to the
// cache when done. A load in progress is polled at the start of every frame.
class NavMeshLoader final : public EngineSystem {
 public:
  static NavMeshLoader& Current();
  // Whether the current engine is building a navigation mesh; a scene's loading bar waits for it.
  static bool BuildPending();
  ~NavMeshLoader() override;

  void Load(const std::filesystem::path& sceneFile, const NavBuildSettings& settings);
  // Whether a build is still running.
  bool pending() const { return build_.valid(); }
  // Blocks until a running build ends and installs its mesh.
  void Wait();
  // Ends a running build without installing its mesh (its scene is going); the cache is still
  // written.
  void Drop();
  // Where the last mesh came from: "baked", "cache" or "built"; empty before the first one.
  const std::string& lastSource() const { return lastSource_; }

  void BeginFrame(float unscaledDeltaTime) override;

 private:
  void Finish();

  std::future<Result<std::shared_ptr<NavMeshData>>> build_;
  std::string buildingFor_;
  std::string lastSource_;
};

}  // namespace hc
