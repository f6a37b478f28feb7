#include "engine/core/field_codec.h"

#include "engine/core/game_object.h"

namespace hc::detail {

void ThrowFieldError(const std::string& what, const nlohmann::json& got) {
  std::string shown = got.dump();
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  throw FieldError("expected " + what + ", got " + shown);
}

std::string PathOfObject(const GameObject* go) { return go ? go->path() : std::string(); }

GameObject* ResolveObjectPath(const std::string& path, FieldContext& ctx) {
  GameObject* go = ctx.resolve ? ctx.resolve(path) : nullptr;
  if (!go) throw FieldError("no object at path \"" + path + "\"");
  return go;
}

}  // namespace hc::detail
