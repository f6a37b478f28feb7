#include "engine/render/mesh_library.h"

#include <map>

#include "engine/render/primitive_mesh.h"

namespace hc {

namespace {
std::map<std::string, MeshPtr>& Meshes() {
  static std::map<std::string, MeshPtr> meshes;
  return meshes;
}
}  // namespace

MeshPtr MeshLibrary::Find(const std::string& name) {
  auto& meshes = Meshes();
  if (auto it = meshes.find(name); it != meshes.end()) return it->second;
  auto type = FindPrimitive(name);
  if (!type) return nullptr;
  return meshes.emplace(name, BuildPrimitiveMesh(*type)).first->second;
}

MeshPtr MeshLibrary::Add(MeshPtr mesh) {
  if (MeshPtr known = Find(mesh->name)) return known;
  return Meshes().emplace(mesh->name, std::move(mesh)).first->second;
}

}  // namespace hc
