/*
 * Loads controllers by name through a cache held by the current engine's services. Load checks the
 * name, looks for the resolved path in the cache, and on a miss reads the JSON, builds the
 * controller and stores it under that path.
 */
#include "engine/anim/animator_controller_library.h"

#include <map>

#include "engine/anim/animator_controller_reader.h"
#include "engine/core/engine.h"
#include "engine/platform/json_file.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {
using Loaded = Result<std::shared_ptr<const AnimatorController>>;

// Keyed by the file's path, so a changed assets root reads its own files.
struct ControllerCache {
  std::map<std::string, std::shared_ptr<const AnimatorController>> byPath;
};
// Returns a reference, so an insertion made by Load lands in the service's own map.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  return CurrentService<ControllerCache>().byPath;
}
}  // namespace

Loaded AnimatorControllers::Load(const std::string& name) {
  std::string file = "animators/" + name + ".json";
  // Refused here, a bad name never reaches path resolution, the cache or the disk.
  if (!Assets::IsPlainName(name))
    return Loaded::Failure("\"" + name + "\" is not an animator controller name");
  std::string path = Assets::PathOf(file).string();
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  auto json = ReadJsonFile(path);
  if (!json) return Loaded::Failure(json.Error());
  auto controller = ReadAnimatorController(json.Value(), name, file);
  if (controller) Cache()[path] = controller.Value();
  return controller;
}

}  // namespace hc
