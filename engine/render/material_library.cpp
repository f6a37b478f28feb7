/*
 * Keeps shared materials by name and falls back to plain white, so that a lookup does not come
 * back empty. Find tries the added materials first, then the cache of files, and reads the disk
 * last; it stores failures too, which keeps a bad name from being logged at each lookup.
 */
#include "engine/render/material_library.h"

#include <filesystem>
#include <map>

#include "engine/core/engine.h"
#include "engine/platform/json_file.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {

struct Library {
  std::map<std::string, MaterialPtr> added;
  // Materials read from files, by full path, so that another assets root gets its own.
  std::map<std::string, MaterialPtr> files;
  MaterialPtr fallback;  // made on first use
};

Library& Get() { return CurrentService<Library>(); }

// Compares whole path parts, so "props/crate" and "a..b" pass, while "", "/crate" and
// "props/../crate" do not.
bool IsPlainName(const std::string& name) {
  std::filesystem::path p(name);
  if (name.empty() || p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

MaterialPtr PlainWhite(const std::string& name) {
  auto m = std::make_shared<Material>();
  m->name = name;
  return m;
}

MaterialPtr ReadMaterialFile(const std::string& name, const std::string& path) {
  auto json = ReadJsonFile(path);
  if (!json) {
    log::EngineError(json.Error() + "; material \"" + name + "\" is drawn plain white");
    return PlainWhite(name);
  }
  // Filled locally, so a FieldError halfway through discards the partly read values.
  Material m;
  m.name = name;
  FieldContext ctx;
  try {
    FieldCodec<Material>::Read(json.Value(), m, ctx);
  } catch (const FieldError& e) {
    log::EngineError(path + ": " + e.what() + "; material \"" + name + "\" is drawn plain white");
    return PlainWhite(name);
  }
  return std::make_shared<Material>(std::move(m));
}

}  // namespace

MaterialPtr MaterialLibrary::Find(const std::string& name) {
  Library& lib = Get();
  if (auto it = lib.added.find(name); it != lib.added.end()) return it->second;
  if (!IsPlainName(name)) {
    log::EngineError("material \"" + name +
                     "\" is not a name under the assets folder; drawn plain white");
    return lib.added.emplace(name, PlainWhite(name)).first->second;
  }
  std::string path = Assets::PathOf("materials/" + name + ".json").string();
  if (auto it = lib.files.find(path); it != lib.files.end()) return it->second;
  return lib.files.emplace(path, ReadMaterialFile(name, path)).first->second;
}

MaterialPtr MaterialLibrary::Add(Material material) {
  // The name is copied as the key before the material is moved from; a new entry holds null until
  // the next line fills it.
  auto [it, inserted] = Get().added.try_emplace(material.name);
  if (inserted) it->second = std::make_shared<Material>(std::move(material));
  return it->second;
}

const MaterialPtr& MaterialLibrary::Default() {
  // Kept outside both maps, so Find does not see it.
  MaterialPtr& fallback = Get().fallback;
  if (!fallback) fallback = PlainWhite("Default-Material");
  return fallback;
}

}  // namespace hc
