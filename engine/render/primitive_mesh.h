#pragma once

#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace hc {

// The built-in shapes, centred on the origin: a box of side 1; a sphere of diameter 1; a capsule
// and a cylinder of diameter 1 and height 2 along y; a 10 x 10 plane on x-z facing up; a 1 x 1
// quad on x-y facing -z (towards a camera that looks along +z).
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Box = 3, Plane = 4, Quad = 5 };

// "Sphere", "Capsule", "Cylinder", "Box", "Plane", "Quad".
std::string_view PrimitiveName(PrimitiveType type);
std::optional<PrimitiveType> FindPrimitive(std::string_view name);

// A new mesh of the shape, named after it, with normals and uvs.
MeshPtr BuildPrimitiveMesh(PrimitiveType type);

}  // namespace hc
