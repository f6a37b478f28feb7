#pragma once

#include "engine/core/game_object.h"
#include "engine/render/primitive_mesh.h"

namespace hc {

// A new object in the active scene, named after the shape, drawing the shared built-in mesh with
// the default material.
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace hc
