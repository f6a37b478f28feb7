/*
 * Installs a scene's navigation mesh from the first source that fits: the baked file, the cache,
 * or a new build. A build runs on a worker thread, and build_ is the state the methods share:
 * valid from Load until Finish or Drop takes the result. The worker builds the mesh and writes the
 * cache but leaves NavWorld alone; installing happens in Load, or in Finish, which BeginFrame and
 * Wait reach.
 */
#include "engine/nav/nav_mesh_loader.h"

#include <system_error>

#include "engine/core/engine.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_file.h"
#include "engine/nav/nav_world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace hc {

namespace {
constexpr const char* kExtension = ".navmesh";

// A missing file is never fresh, but a scene whose time cannot be read does not rule the file out.
// Equal times count as fresh.
bool NoOlderThan(const std::filesystem::path& file, const std::filesystem::path& scene) {
  std::error_code e1, e2;
  const auto fileTime = std::filesystem::last_write_time(file, e1);
  const auto sceneTime = std::filesystem::last_write_time(scene, e2);
  return !e1 && (e2 || fileTime >= sceneTime);
}
}  // namespace

NavMeshFiles NavMeshFiles::For(const std::filesystem::path& sceneFile) {
  NavMeshFiles f;
  f.scene = sceneFile;
  f.baked = std::filesystem::path(sceneFile).replace_extension(kExtension);
  f.cache = DataFolder::Path() / "navmesh" / (sceneFile.stem().string() + kExtension);
  return f;
}

std::shared_ptr<NavMeshData> LoadFreshNavMesh(const std::filesystem::path& file,
                                              const std::filesystem::path& scene,
                                              const NavBuildSettings& settings) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || !NoOlderThan(file, scene)) return nullptr;
  auto bytes = ReadBinaryFile(file);
  if (!bytes) {
    log::EngineError("navigation mesh " + file.string() + " cannot be read (" + bytes.Error() +
                     "); it is built again");
    return nullptr;
  }
  auto mesh = DecodeNavMesh(bytes.Value(), file.string());
  if (!mesh) {
    log::EngineError(mesh.Error() + "; it is built again");
    return nullptr;
  }
  // Other settings are an ordinary miss: nothing is logged, and Load goes on to its next source.
  if (!(mesh.Value()->settings() == settings)) return nullptr;
  return std::shared_ptr<NavMeshData>(std::move(mesh).Value());
}

NavMeshLoader& NavMeshLoader::Current() { return CurrentService<NavMeshLoader>(); }

bool NavMeshLoader::BuildPending() {
  const NavMeshLoader* loader = FindService<NavMeshLoader>();
  return loader && loader->pending();
}

NavMeshLoader::~NavMeshLoader() {
  if (build_.valid()) build_.wait();
}

void NavMeshLoader::Load(const std::filesystem::path& sceneFile, const NavBuildSettings& settings) {
  // An earlier build is waited for and its result thrown away, so it cannot be installed over this
  // scene's mesh.
  if (build_.valid()) build_.wait();
  build_ = {};
  const NavMeshFiles files = NavMeshFiles::For(sceneFile);
  for (const auto& [file, source] : {std::pair{files.baked, "baked"}, std::pair{files.cache, "cache"}}) {
    if (auto mesh = LoadFreshNavMesh(file, files.scene, settings)) {
      lastSource_ = source;
      NavWorld::Current().SetMesh(std::move(mesh));
      return;
    }
  }
  // The geometry is gathered here, on the main thread; only the plain copy goes to the worker.
  NavWorld::Current().SetMesh(nullptr);
  buildingFor_ = files.scene.string();
  // The worker gets its input by value and touches no member of the loader.
  build_ = std::async(std::launch::async, [geometry = CollectNavGeometry(), settings,
                                           cache = files.cache]() -> Result<std::shared_ptr<NavMeshData>> {
    auto built = BuildNavMesh(geometry, settings);
    if (!built) return Result<std::shared_ptr<NavMeshData>>::Failure(built.Error());
    std::shared_ptr<NavMeshData> mesh(std::move(built).Value());
    std::error_code ec;
    std::filesystem::create_directories(cache.parent_path(), ec);
    const Status written = WriteFileAtomic(cache, EncodeNavMesh(*mesh));
    // A failed write costs only the cache: the mesh is still returned.
    if (!written)
      log::EngineError("navigation mesh cache " + cache.string() + " not written (" +
                       written.Message() + "); the mesh is built again next time");
    return mesh;
  });
}

void NavMeshLoader::Wait() {
  if (build_.valid()) Finish();
}

void NavMeshLoader::Drop() {
  // get() also empties the future, so pending() turns false and BeginFrame finds nothing to
  // install.
  if (build_.valid()) build_.get();
}

void NavMeshLoader::BeginFrame(float) {
  // A zero wait only asks whether the worker is done, so an unfinished build does not hold up the
  // frame.
  if (build_.valid() && build_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish();
}

void NavMeshLoader::Finish() {
  // Needs a valid build_, since get() can take the result only once.
  auto result = build_.get();
  if (!result) {
    log::EngineError(result.Error() + " (for " + buildingFor_ + "); the scene has no navigation");
    return;
  }
  lastSource_ = "built";
  NavWorld::Current().SetMesh(std::move(result).Value());
}

}  // namespace hc
