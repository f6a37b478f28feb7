#pragma once

#include <optional>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc {

// Settings records loaded by name from resources/<name>.json:
//   {"type": "AudioPlayer", "fields": {"GlobalVolume": 1, ...}}
// A missing file or a record of another type gives nothing; a damaged one also logs why.
class Resources {
 public:
  template <DescribedRecord T>
  static std::optional<T> Load(const std::string& name, const std::string& typeName);

  // The raw record, after checking that it names `typeName`; nothing when absent or foreign.
  static std::optional<nlohmann::json> LoadFields(const std::string& name, const std::string& typeName);
};

template <DescribedRecord T>
std::optional<T> Resources::Load(const std::string& name, const std::string& typeName) {
  auto fields = LoadFields(name, typeName);
  if (!fields) return std::nullopt;
  T record{};
  FieldContext ctx;
  try {
    FieldCodec<T>::Read(*fields, record, ctx);
  } catch (const FieldError& e) {
    log::EngineError("resources/" + name + ".json: fields" + e.what() + "; the record is not used");
    return std::nullopt;
  }
  return record;
}

}  // namespace hc
