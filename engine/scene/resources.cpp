#include "engine/scene/resources.h"

#include <filesystem>

#include "engine/platform/json_file.h"

namespace hc {

std::optional<nlohmann::json> Resources::LoadFields(const std::string& name,
                                                   const std::string& typeName) {
  auto path = Assets::PathOf("resources/" + name + ".json");
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      !std::filesystem::exists(path)) {
    return std::nullopt;
  }
  auto json = ReadJsonFile(path);
  if (!json) {
    log::EngineError(json.Error() + "; the record is not used");
    return std::nullopt;
  }
  const auto& j = json.Value();
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    log::EngineError(path.string() + ": needs a text field \"type\"; the record is not used");
    return std::nullopt;
  }
  if (j["type"].get<std::string>() != typeName) return std::nullopt;
  if (!j.contains("fields")) return nlohmann::json::object();
  return j["fields"];
}

}  // namespace hc
