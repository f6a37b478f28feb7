/*
 * Replaces the running scene with one built from a scene file. LoadScene, LoadSceneNow and the
 * background loads differ in when they read the file, but all end in SwitchTo, which builds the
 * new scene, unloads the old ones and then wakes the new objects. LoadScene and the background
 * loads switch at the end of a frame, while LoadSceneNow does so inside the call. Failures go
 * through Report, which logs them and keeps the last one.
 */
#include "engine/scene/scene_manager.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/platform/json_file.h"
#include "engine/platform/json_node.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/object_tree_builder.h"
#include "engine/scene/scene_error.h"

namespace hc {

namespace {
// Held as an engine service, so the last error and the hook belong to the current engine.
struct SceneManagerState {
  std::string lastError;
  std::function<void(Scene&)> loadedHook;
};
std::string& LastError() { return CurrentService<SceneManagerState>().lastError; }
std::function<void(Scene&)>& LoadedHook() { return CurrentService<SceneManagerState>().loadedHook; }

std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }

Result<nlohmann::json> ReadSceneFile(const std::string& name) {
  return ReadJsonFile(Assets::PathOf(SceneFile(name)));
}

void Report(const std::string& error) {
  LastError() = error;
  log::EngineError(error);
}

// Builds the parsed scene beside the running one, then swaps: a failure leaves the running
// scene untouched.
std::string SwitchTo(const std::string& name, const Result<nlohmann::json>& parsed) {
  // Returns an empty string on success and the error text otherwise; reporting is left to the
  // callers. A failed read arrives here as a Result without a value and is turned into such a
  // text.
  std::string file = SceneFile(name);
  if (!parsed) return parsed.Error() + "; the previous scene keeps running";
  const auto& j = parsed.Value();
  Engine& engine = Engine::Current();
  // A scene missing from the build list can still be loaded through LoadSceneNow; its position is
  // then -1.
  int index = BuildList::IndexOf(name).value_or(-1);
  Scene& scene = engine.CreateScene(name, index);
  scene.setPath(file);
  {
    ObjectTreeBuilder builder(scene, file);
    try {
      JsonNode top(j, file);
      top.ExpectOnlyKeys({"objects", "name"});
      if (auto objects = top.Find("objects")) builder.BuildList(objects->json(), nullptr, objects->place());
      // The last step that may fail on bad scene data, so it comes before the old scenes are
      // touched.
      builder.AssignFields();
    } catch (const SceneError& e) {
      // The builder removes its objects while their scene still exists; only then is the
      // half-built scene unloaded.
      builder.Abort();
      engine.UnloadScene(scene);
      return std::string(e.what()) + "; the previous scene keeps running";
    }
    // Unload the old scenes before the new objects wake up, as a scene switch does.
    std::vector<Scene*> old;
    // Collected first, so that the unloading loop does not walk the engine's own list of scenes.
    // The persistent scene is left out, which is how objects marked to survive stay.
    for (Scene* s : engine.loadedScenes())
      if (s != &scene && s != &engine.persistentScene()) old.push_back(s);
    // The new scene becomes active before the old ones go, so code run by their destruction
    // already finds it as the active scene.
    engine.SetActiveScene(scene);
    for (Scene* s : old) engine.UnloadScene(*s);
    builder.Activate();
  }
  Prefs::Flush();
  if (LoadedHook()) LoadedHook()(scene);
  return {};
}

// An empty name stands for a position that the build list does not have.
std::string NameFor(int buildIndex) {
  auto name = BuildList::NameAt(buildIndex);
  return name ? *name : std::string();
}

}  // namespace

namespace detail {
// Drives background loads: checks their files every frame and switches at the end of a frame.
// One of the engine's services.
class AsyncLoads : public EngineSystem {
 public:
  void Add(std::shared_ptr<AsyncOperation> op) { ops_.push_back(std::move(op)); }
  void EndFrame() override;
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
};
}  // namespace detail

using detail::AsyncLoads;

void SceneManager::LoadScene(const std::string& name) {
  if (!BuildList::IndexOf(name)) {
    Report("scene \"" + name + "\" is not in the build list; the current scene keeps running");
    return;
  }
  // The name is checked at once, but reading and switching wait for the end of the frame, so the
  // caller's scene is not destroyed under it. The name is captured by value because the caller's
  // string may be gone by then.
  Engine::Current().AtEndOfFrame([name] {
    std::string err = SwitchTo(name, ReadSceneFile(name));
    if (!err.empty()) Report(err);
  });
}

void SceneManager::LoadScene(int buildIndex) {
  std::string name = NameFor(buildIndex);
  if (name.empty()) {
    Report("no scene at build position " + std::to_string(buildIndex) + "; the current scene keeps running");
    return;
  }
  LoadScene(name);
}

std::string SceneManager::LoadSceneNow(const std::string& name) {
  std::string err = SwitchTo(name, ReadSceneFile(name));
  if (!err.empty()) Report(err);
  return err;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  if (!BuildList::IndexOf(name)) {
    op->error_ = "scene \"" + name + "\" is not in the build list; the current scene keeps running";
    // A refused load is finished from the start and is not queued, so a caller waiting on isDone
    // does not wait forever.
    op->isDone_ = true;
    Report(op->error_);
    return op;
  }
  std::filesystem::path path = Assets::PathOf(SceneFile(name));
  op->parsed_ = std::async(std::launch::async, [path] { return ReadJsonFile(path); });
  CurrentService<AsyncLoads>().Add(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return LoadSceneAsync(NameFor(buildIndex));
}

void AsyncLoads::EndFrame() {
  // Works on a copy, because ops_ is erased from below and code woken by a switch may add loads.
  // Those wait for the next call.
  auto ops = ops_;
  for (auto& op : ops) {
    // The file is read on a worker thread during the frame; waiting for it here keeps every
    // run repeatable: a load is always prepared by the end of the frame that asked for it.
    if (!op->ready_ && op->parsed_.valid()) {
      op->ready_ = op->parsed_.get();
      op->progress_ = 0.9f;
    }
    // A load held back by allowSceneActivation stays in ops_ and is looked at again each frame.
    if (!op->ready_ || !op->allowSceneActivation) continue;
    // Removed before switching, so the load cannot be switched to a second time; the copied list
    // keeps the operation alive.
    std::erase(ops_, op);
    op->error_ = SwitchTo(op->sceneName_, *op->ready_);
    if (!op->error_.empty()) Report(op->error_);
    // A failed load keeps its 0.9 but is still marked done, so completion should be judged by
    // isDone and success by error.
    op->progress_ = op->error_.empty() ? 1.0f : op->progress_;
    op->isDone_ = true;
  }
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

std::string SceneManager::ActiveSceneName() {
  Scene* s = GetActiveScene();
  return s ? s->name() : std::string();
}

// A later successful load does not clear this text.
const std::string& SceneManager::lastError() { return LastError(); }

void SceneManager::SetSceneLoadedHook(std::function<void(Scene&)> hook) {
  // There is one hook: setting another replaces it, and an empty function turns it off.
  LoadedHook() = std::move(hook);
}

}  // namespace hc
