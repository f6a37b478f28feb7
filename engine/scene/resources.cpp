/*
 * Reads a named settings record and hands back its fields as JSON, which the Load template in the
 * header decodes into a typed record. Failures end in an empty result, not an exception.
 */
#include "engine/scene/resources.h"

#include <filesystem>

#include "engine/platform/json_file.h"
#include "engine/platform/json_node.h"

namespace hc {

std::optional<nlohmann::json> Resources::LoadFields(const std::string& name,
                                                   const std::string& typeName) {
  if (!Assets::IsPlainName(name)) return std::nullopt;
  const std::string file = "resources/" + name + ".json";
  const auto path = Assets::PathOf(file);
  std::error_code ec;
  // An absent file is an ordinary case and gives nothing without a log line; one that exists but
  // cannot be read is logged below.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  auto json = ReadJsonFile(path);
  if (!json) {
    log::EngineError(json.Error() + "; the record is not used");
    return std::nullopt;
  }
  try {
    JsonNode record(json.Value(), file);
    record.ExpectOnlyKeys({"type", "fields"});
    if (record.Name("type") != typeName) return std::nullopt;
    auto fields = record.Find("fields");
    // A record without fields is still a valid one: the empty object is distinct from the empty
    // result.
    if (!fields) return nlohmann::json::object();
    fields->ExpectObject();
    return fields->json();
  } catch (const JsonError& e) {
    log::EngineError(std::string(e.what()) + "; the record is not used");
    return std::nullopt;
  }
}

}  // namespace hc
