#pragma once

#include <string>

#include "engine/render/mesh.h"

namespace hc {

// Meshes by name, for scene data and copies of objects: the built-in shapes ("Box", "Sphere",
// ...), each built once and shared, meshes built by code and added under their name, and
// generated models read once from `assets/meshes/<name>.json` (see mesh_file.h).
class MeshLibrary {
 public:
  // Null for a name that is none of these (or whose file is damaged: logged once).
  static MeshPtr Find(const std::string& name);
  // Makes a mesh findable by its name; one already known by that name stays and is returned.
  static MeshPtr Add(MeshPtr mesh);
};

}  // namespace hc
