#include "engine/render/mesh_library.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_file.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {

struct Library {
  std::map<std::string, MeshPtr, std::less<>> added;
  // Meshes read from files, by full path, so that another assets root gets its own; a file that
  // could not be read is remembered as null so the error is logged once.
  std::map<std::string, MeshPtr, std::less<>> files;
};

Library& Get() { return CurrentService<Library>(); }

MeshPtr FromFile(Library& lib, const std::string& name) {
  if (!Assets::IsPlainName(name)) return nullptr;
  std::filesystem::path path = Assets::PathOf("meshes/" + name + ".json");
  if (auto it = lib.files.find(path.string()); it != lib.files.end()) return it->second;
  MeshPtr mesh;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    auto read = ReadMeshFile(path, name);
    if (read) {
      mesh = std::move(read).Value();
    } else {
      log::EngineError(read.Error() + "; mesh \"" + name + "\" is not drawn");
    }
  }
  lib.files.emplace(path.string(), mesh);
  return mesh;
}

}  // namespace

MeshPtr MeshLibrary::Find(const std::string& name) {
  Library& lib = Get();
  if (auto it = lib.added.find(name); it != lib.added.end()) return it->second;
  if (auto type = FindPrimitive(name))
    return lib.added.emplace(name, BuildPrimitiveMesh(*type)).first->second;
  return FromFile(lib, name);
}

MeshPtr MeshLibrary::Add(MeshPtr mesh) {
  if (MeshPtr known = Find(mesh->name)) return known;
  return Get().added.emplace(mesh->name, std::move(mesh)).first->second;
}

}  // namespace hc
