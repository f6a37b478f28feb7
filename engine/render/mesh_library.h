#pragma once

#include <string>

#include "engine/render/mesh.h"

namespace hc {

// Meshes by name, for scene data and copies of objects: the built-in shapes ("Box", "Sphere",
// ...), each built once and shared, and meshes built by code and added under their name.
class MeshLibrary {
 public:
  // Null for a name that is neither added nor a built-in shape.
  static MeshPtr Find(const std::string& name);
  // Makes a mesh findable by its name; one already known by that name stays and is returned.
  static MeshPtr Add(MeshPtr mesh);
};

}  // namespace hc
