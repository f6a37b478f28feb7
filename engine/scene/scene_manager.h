#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/platform/status.h"

namespace hc {

namespace detail {
class AsyncLoads;
}

// A background scene load. The file is read and parsed off the main thread while the frame
// that asked for it runs; the scene is built and switched to at the end of a frame once
// activation is allowed.
class AsyncOperation {
 public:
  // 0 to 0.9 while preparing; held at 0.9 until activation is allowed; 1 once switched.
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  bool allowSceneActivation = true;
  // Set when the load failed; the previous scene keeps running.
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  friend class detail::AsyncLoads;
  std::string sceneName_;
  std::future<Result<nlohmann::json>> parsed_;
  std::optional<Result<nlohmann::json>> ready_;
  float progress_ = 0;
  bool isDone_ = false;
  std::string error_;
};

// Loading scenes by name or build position. A load replaces the active scene after the current
// frame: objects marked to survive stay, everything else is destroyed with OnDisable and
// OnDestroy. A scene file that cannot be built is reported and the previous scene keeps running.
class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // Replaces the active scene at once (start-up, tests). Returns an error text on failure.
  static std::string LoadSceneNow(const std::string& name);

  static Scene* GetActiveScene();
  static std::string ActiveSceneName();
  // The last failure of a scene load, for the automation runner and tests.
  static const std::string& lastError();

  // Runs after every successful switch (prefs are flushed there too).
  static void SetSceneLoadedHook(std::function<void(Scene&)> hook);
};

}  // namespace hc
