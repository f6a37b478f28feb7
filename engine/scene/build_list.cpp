#include "engine/scene/build_list.h"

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
  auto fail = [&](const std::string& why) {
    if (error) *error = why + "; the previous build list is kept";
    return false;
  };
  if (!json) return fail(json.Error());
  const auto& j = json.Value();
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return fail("build.json: needs a list \"scenes\"");
  std::vector<std::string> scenes;
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& s = j["scenes"][i];
    if (!s.is_string()) return fail("build.json at scenes[" + std::to_string(i) + "]: expected a scene name");
    scenes.push_back(s.get<std::string>());
  }
  Slot() = std::move(scenes);
  return true;
}

void BuildList::Set(std::vector<std::string> scenes) { Slot() = std::move(scenes); }
const std::vector<std::string>& BuildList::Scenes() { return Slot(); }

std::optional<int> BuildList::IndexOf(const std::string& name) {
  const auto& s = Slot();
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<std::string> BuildList::NameAt(int index) {
  const auto& s = Slot();
  if (index < 0 || index >= static_cast<int>(s.size())) return std::nullopt;
  return s[index];
}

}  // namespace hc
