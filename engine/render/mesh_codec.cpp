/*
 * Stores mesh references as library names and resolves them on reading.
 */
#include "engine/render/mesh_codec.h"

#include "engine/render/mesh_library.h"

namespace hc {

nlohmann::json FieldCodec<MeshPtr>::Write(const MeshPtr& mesh) {
  // A mesh whose name finds a different mesh is written as null, since its name would read back as
  // the wrong one.
  if (!mesh || MeshLibrary::Find(mesh->name) != mesh) return nullptr;
  return mesh->name;
}

void FieldCodec<MeshPtr>::Read(const nlohmann::json& j, MeshPtr& mesh, FieldContext&) {
  if (j.is_null()) {
    mesh = nullptr;
    return;
  }
  if (!j.is_string()) detail::ThrowFieldError("a mesh name or null", j);
  MeshPtr found = MeshLibrary::Find(j.get<std::string>());
  if (!found)
    throw FieldError("no mesh \"" + j.get<std::string>() +
                     "\" (Box, Sphere, Capsule, Cylinder, Plane, Quad or one added by code)");
  mesh = std::move(found);
}

}  // namespace hc
