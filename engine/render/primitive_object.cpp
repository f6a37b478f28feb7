/*
 * Makes a scene object for a built-in shape, using the shape's name both as the object's name and
 * as the key to its mesh in MeshLibrary, so the two name sets must agree.
 */
#include "engine/render/primitive_object.h"

#include <string>

#include "engine/render/material_library.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"

namespace hc {

GameObject* CreatePrimitive(PrimitiveType type) {
  std::string name(PrimitiveName(type));
  GameObject* go = GameObject::Create(name);
  go->AddComponent<MeshFilter>()->mesh = MeshLibrary::Find(name);
  go->AddComponent<MeshRenderer>()->setSharedMaterial(MaterialLibrary::Default());
  return go;
}

}  // namespace hc
