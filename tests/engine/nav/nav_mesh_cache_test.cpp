/*
 * Tests where a scene's navigation mesh comes from: a baked file beside the scene, a cache in the
 * data folder, or a fresh build that then writes the cache. NavMeshLoader chooses between them and
 * names its choice in lastSource, which most tests compare after changing the files on disk. A
 * build finishes later, so a test either waits for it or runs frames until it arrives. Log lines
 * are collected as well, because a damaged cache has to be reported while a stale one is replaced
 * silently.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_file.h"
#include "engine/nav/nav_mesh_loader.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "nav_fixture.h"

namespace hc::testing {
namespace {

namespace fs = std::filesystem;

class NavCacheTest : public NavTest {
 protected:
  void SetUp() override {
    // The folder is named after the running test, so tests do not find each other's caches.
    root = fs::path(HC_BINARY_DIR) / "nav_cache_test" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A cache left by an earlier run would turn the first expected "built" into "cache".
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    DataFolder::Set(root / "data");
    scene = root / "scenes" / "Fixture.json";
    // The loader needs this file for its path and write time. The colliders that go into the mesh
    // come from BuildFixtureScene.
    ASSERT_TRUE(WriteFileAtomic(scene, std::string_view("{\"objects\": []}")));
    BuildFixtureScene();
    log::SetSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  // The sink holds a pointer to this fixture, so it has to be removed before the fixture and its
  // lines are destroyed.
  void TearDown() override { log::SetSink({}); }

  // Loads the fixture's mesh and waits for a build; returns where it came from.
  std::string Load(const NavBuildSettings& settings = {}) {
    NavMeshLoader& loader = NavMeshLoader::Current();
    loader.Load(scene, settings);
    loader.Wait();
    EXPECT_FALSE(loader.pending());
    EXPECT_NE(NavWorld::Current().mesh(), nullptr);
    return loader.lastSource();
  }

  fs::path cacheFile() const { return NavMeshFiles::For(scene).cache; }

  bool Logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path root, scene;
  std::vector<std::string> lines;
};

TEST_F(NavCacheTest, AMissingMeshIsBuiltAndCachedThenLoadedFromTheCache) {
  EXPECT_EQ(Load(), "built");
  EXPECT_TRUE(fs::exists(cacheFile()));
  EXPECT_EQ(Load(), "cache");
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -12}, {0, 0, 4}, 1, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(lines.empty());
}

TEST_F(NavCacheTest, TheBuildRunsOnAWorkerAndArrivesAtAFrameStart) {
  NavMeshLoader& loader = NavMeshLoader::Current();
  loader.Load(scene, {});
  // Load returns before the mesh is there. The loop sleeps to give the worker time and runs frames
  // because the finished mesh is handed over at the start of one.
  EXPECT_EQ(NavWorld::Current().mesh(), nullptr);
  for (int i = 0; i < 600 && loader.pending(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frames(1);
  }
  EXPECT_FALSE(loader.pending());
  EXPECT_NE(NavWorld::Current().mesh(), nullptr);
}

TEST_F(NavCacheTest, ADamagedCacheIsRebuiltWithALogLine) {
  Load();
  auto bytes = ReadBinaryFile(cacheFile()).Value();
  // Flipping a byte in the middle leaves the start of the file intact, so it is still recognised
  // as a mesh file and reported as damaged.
  bytes[bytes.size() / 2] ^= 0xff;
  ASSERT_TRUE(WriteFileAtomic(cacheFile(), bytes));
  EXPECT_EQ(Load(), "built");
  EXPECT_TRUE(Logged(cacheFile().string() + ": damaged")) << (lines.empty() ? "" : lines[0]);
  // Cleared so that the check below sees just what the second load logs.
  lines.clear();
  EXPECT_EQ(Load(), "cache") << "the rebuilt cache is sound";
  EXPECT_TRUE(lines.empty());
}

TEST_F(NavCacheTest, AStaleCacheOrOneBuiltWithOtherSettingsIsRebuilt) {
  Load();
  // Setting the file time avoids a real wait: the scene now looks 10 s newer than its cache.
  fs::last_write_time(scene, fs::last_write_time(cacheFile()) + std::chrono::seconds(10));
  EXPECT_EQ(Load(), "built") << "the scene changed after the cache was written";
  // The rebuild wrote a new cache, so its time is read again and the scene is put 10 s before it.
  // That leaves the agent radius as the sole reason for the next build.
  fs::last_write_time(scene, fs::last_write_time(cacheFile()) - std::chrono::seconds(10));
  NavBuildSettings wider;
  wider.agentRadius = 1;
  EXPECT_EQ(Load(wider), "built");
  EXPECT_FLOAT_EQ(NavWorld::Current().mesh()->settings().agentRadius, 1);
  EXPECT_TRUE(lines.empty()) << "neither is damage";
}

TEST_F(NavCacheTest, ABakedMeshBesideTheSceneComesFirst) {
  auto mesh = BuildMesh();
  ASSERT_TRUE(WriteFileAtomic(NavMeshFiles::For(scene).baked, EncodeNavMesh(*mesh)));
  EXPECT_EQ(Load(), "baked");
  // A baked mesh is used as it is, with no build and so no cache file.
  EXPECT_FALSE(fs::exists(cacheFile()));
}

TEST_F(NavCacheTest, DecodingRejectsWhatIsNotAWholeMesh) {
  const auto good = EncodeNavMesh(*BuildMesh());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  std::vector<std::uint8_t> foreign = good;
  // Changing the first byte is enough for the file to be taken as something else, while a file cut
  // short keeps its start and counts as damaged.
  foreign[0] = 'X';
  const std::vector<Case> cases = {
      {"empty", {}, "not a navigation mesh file"},
      {"foreign", foreign, "not a navigation mesh file"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 100), "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto decoded = DecodeNavMesh(c.bytes, "f.navmesh");
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.Error().find(std::string("f.navmesh: ") + c.error), std::string::npos)
        << decoded.Error();
  }
  auto decoded = DecodeNavMesh(good, "f.navmesh");
  ASSERT_TRUE(decoded) << decoded.Error();
  EXPECT_EQ(EncodeNavMesh(*decoded.Value()), good) << "decoding and encoding again is lossless";
}

TEST_F(NavCacheTest, ASceneWithNavMeshSettingsGetsItsMeshAsItStarts) {
  const char* sceneText = R"({"objects": [
    {"name": "Navigation", "components": [{"type": "NavMeshSettings", "fields": {"agentRadius": 0.4}}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]}
  ]})";
  ASSERT_TRUE(WriteFileAtomic(root / "scenes" / "Walkable.json", std::string_view(sceneText)));
  Assets::SetRoot(root);
  ASSERT_EQ(SceneManager::LoadSceneNow("Walkable"), "");
  // The scene's settings component starts the load during this frame, which is why a build is
  // pending right after it.
  Frames(1);
  EXPECT_TRUE(NavMeshLoader::BuildPending());
  NavMeshLoader::Current().Wait();
  ASSERT_NE(NavWorld::Current().mesh(), nullptr);
  EXPECT_FLOAT_EQ(NavWorld::Current().mesh()->settings().agentRadius, 0.4f);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, 1));
  EXPECT_TRUE(fs::exists(root / "data" / "navmesh" / "Walkable.navmesh"));

  ASSERT_TRUE(WriteFileAtomic(root / "scenes" / "Empty.json", std::string_view("{\"objects\": []}")));
  ASSERT_EQ(SceneManager::LoadSceneNow("Empty"), "");
  EXPECT_EQ(NavWorld::Current().mesh(), nullptr) << "the mesh goes with its scene";

  // With the cache gone the second visit has to build again; otherwise nothing would be pending
  // when the scene is left.
  fs::remove(root / "data" / "navmesh" / "Walkable.navmesh");
  ASSERT_EQ(SceneManager::LoadSceneNow("Walkable"), "");
  Frames(1);
  ASSERT_TRUE(NavMeshLoader::BuildPending());
  ASSERT_EQ(SceneManager::LoadSceneNow("Empty"), "");
  // These frames give the unfinished build its chance to arrive, and it must not put a mesh into
  // the scene that is now loaded.
  Frames(2);
  EXPECT_FALSE(NavMeshLoader::BuildPending());
  EXPECT_EQ(NavWorld::Current().mesh(), nullptr) << "a build for a scene that went is dropped";
}

}  // namespace
}  // namespace hc::testing
