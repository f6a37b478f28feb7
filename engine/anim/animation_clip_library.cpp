/*
 * Loads clips by name through a cache held as a service of the current engine. A hit returns the
 * same shared clip; a miss reads the JSON file, builds the clip and stores it only if both steps
 * succeed.
 */
#include "engine/anim/animation_clip_library.h"

#include <map>

#include "engine/anim/animation_clip_reader.h"
#include "engine/core/engine.h"
#include "engine/platform/json_file.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {
// Keyed by the file's path, so a changed assets root reads its own files.
struct ClipCache {
  std::map<std::string, AnimationClipPtr> byPath;
};
std::map<std::string, AnimationClipPtr>& Cache() { return CurrentService<ClipCache>().byPath; }
}  // namespace

Result<AnimationClipPtr> AnimationClips::Load(const std::string& name) {
  // The name is checked before a path is built from it, so a rejected name reaches neither the
  // cache nor the disk.
  if (!Assets::IsPlainName(name))
    return Result<AnimationClipPtr>::Failure("\"" + name + "\" is not an animation clip name");
  std::string file = "clips/" + name + ".json";
  std::string path = Assets::PathOf(file).string();
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  auto json = ReadJsonFile(path);
  if (!json) return Result<AnimationClipPtr>::Failure(json.Error());
  auto clip = ReadAnimationClip(json.Value(), name, file);
  if (clip) Cache()[path] = clip.Value();
  return clip;
}

}  // namespace hc
