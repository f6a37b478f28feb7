/*
 * Helps the field codecs raise read errors that quote the bad JSON, write floats in few digits,
 * and turn objects into paths and paths into objects. Paths are written relative while a
 * RelativePathScope has set the shared root, and from the scene root otherwise.
 */
#include "engine/core/field_codec.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"

namespace hc {

namespace {
const GameObject* relativeRoot = nullptr;
}  // namespace

// Keeps the root that was in force, so nested scopes must close in reverse order of opening.
RelativePathScope::RelativePathScope(const GameObject* root) : previous_(relativeRoot) {
  relativeRoot = root;
}

RelativePathScope::~RelativePathScope() { relativeRoot = previous_; }

namespace detail {

void ThrowFieldError(const std::string& what, const nlohmann::json& got) {
  std::string shown = got.dump();
  // 57 characters plus three dots make 60.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  throw FieldError("expected " + what + ", got " + shown);
}

nlohmann::json ShortestFloat(float v) {
  if (!std::isfinite(v)) return v;
  // The float's own shortest form, read back as the double that prints the same digits.
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, v).ptr;
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  return shortest;
}

std::string PathOfObject(const GameObject* go) {
  if (!go) return {};
  if (relativeRoot && go->transform()->IsChildOf(*relativeRoot->transform())) {
    if (go == relativeRoot) return ".";
    std::string p = go->name();
    // Stops below the root, whose name is left out: Play under Menu gives "./Menu/Play".
    for (const Transform* t = go->transform()->parent(); t != relativeRoot->transform(); t = t->parent())
      p = t->gameObject()->name() + "/" + p;
    return "./" + p;
  }
  return go->path();
}

GameObject* ResolveObjectPath(const std::string& path, FieldContext& ctx) {
  GameObject* go = ctx.resolve ? ctx.resolve(path) : nullptr;
  if (!go) throw FieldError("no object at path \"" + path + "\"");
  return go;
}

}  // namespace detail
}  // namespace hc
