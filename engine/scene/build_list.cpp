/*
 * Keeps the ordered list of scene names for the whole process, read from build.json or set
 * directly, and translates between a name and its index. Replacing the list can change the index
 * of any scene, so an index holds only for the list it came from.
 */
#include "engine/scene/build_list.h"

#include "engine/platform/json_file.h"
#include "engine/platform/json_node.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {
std::vector<std::string>& Slot() {
  static std::vector<std::string> scenes;
  return scenes;
}
}  // namespace

bool BuildList::Load(std::string* error) {
  auto json = ReadJsonFile(Assets::PathOf("build.json"));
  // The error pointer may be null; the return value alone then tells of the failure.
  auto fail = [&](const std::string& why) {
    if (error) *error = why + "; the previous build list is kept";
    return false;
  };
  if (!json) return fail(json.Error());
  // Names gather in a local list, so a bad third entry cannot leave the first two in the live one.
  std::vector<std::string> scenes;
  try {
    JsonNode top(json.Value(), "build.json");
    top.ExpectOnlyKeys({"scenes"});
    for (const JsonNode& scene : top.At("scenes").Items()) scenes.push_back(scene.AsName());
  } catch (const JsonError& e) {
    return fail(e.what());
  }
  Slot() = std::move(scenes);
  return true;
}

void BuildList::Set(std::vector<std::string> scenes) { Slot() = std::move(scenes); }
const std::vector<std::string>& BuildList::Scenes() { return Slot(); }

// With duplicate names, the first index wins.
std::optional<int> BuildList::IndexOf(const std::string& name) {
  const auto& s = Slot();
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<std::string> BuildList::NameAt(int index) {
  const auto& s = Slot();
  // The negative test guards the subscript below; with three scenes, only 0 to 2 give a name.
  if (index < 0 || index >= static_cast<int>(s.size())) return std::nullopt;
  return s[index];
}

}  // namespace hc
