// Bakes the navigation mesh of each named scene into <scene>.navmesh beside its file
// (assets/scenes/1_CityMissions.navmesh), so that the game loads it with the scene instead of
// building it. A scene gets a mesh when it holds a NavMeshSettings component; the mesh is built
// exactly as the game builds it at load, after one headless frame.
//
//   navmesh_bake [--assets DIR] SCENE...
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_file.h"
#include "engine/nav/nav_mesh_loader.h"
#include "engine/nav/nav_world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "game/game_types.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;

// Builds one scene's mesh in a fresh engine and writes it; returns false, saying why, on failure.
bool Bake(const std::string& scene) {
  const fs::path sceneFile = hc::Assets::PathOf("scenes/" + scene + ".json");
  const hc::NavMeshFiles files = hc::NavMeshFiles::For(sceneFile);
  std::error_code ec;
  fs::remove(files.baked, ec);  // an old bake must not be loaded in place of the build
  fs::remove(files.cache, ec);

  hc::Engine engine;
  auto modules = hc::app::InstallEngineModules(engine);
  RegisterGameTypes();
  if (!hc::SceneManager::LoadSceneNow(scene).empty()) return false;
  engine.Frame(kFrame);
  hc::NavMeshLoader::Current().Wait();
  const hc::NavMeshData* mesh = hc::NavWorld::Current().mesh();
  if (!mesh) {
    std::fprintf(stderr, "navmesh_bake: %s has no navigation mesh (no NavMeshSettings, or nothing walkable)\n",
                 sceneFile.c_str());
    return false;
  }
  const hc::Status written = hc::WriteFileAtomic(files.baked, hc::EncodeNavMesh(*mesh));
  if (!written) {
    std::fprintf(stderr, "navmesh_bake: %s\n", written.Message().c_str());
    return false;
  }
  std::printf("navmesh_bake: %s, %d tiles\n", files.baked.c_str(), mesh->tileCount());
  engine.NotifyQuit();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path assets = HC_ASSETS_DIR;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (hc::Assets::IsPlainName(arg)) {
      scenes.push_back(arg);
    } else {
      std::fprintf(stderr, "navmesh_bake: \"%s\" is not a scene name\n", arg.c_str());
      return 2;
    }
  }
  if (scenes.empty()) {
    std::fprintf(stderr, "usage: navmesh_bake [--assets DIR] SCENE...\n");
    return 2;
  }
  hc::Assets::SetRoot(assets);
  std::string error;
  if (!hc::BuildList::Load(&error)) std::fprintf(stderr, "navmesh_bake: %s; going on without it\n", error.c_str());
  // The scenes' own components may touch the preferences: they go to a scratch folder.
  const fs::path scratch = fs::temp_directory_path() / "herocity_navmesh_bake";
  fs::remove_all(scratch);
  hc::DataFolder::Set(scratch);
  hc::Prefs::Open(scratch / "prefs.sqlite");
  int failures = 0;
  for (const std::string& scene : scenes) failures += Bake(scene) ? 0 : 1;
  fs::remove_all(scratch);
  return failures == 0 ? 0 : 1;
}
