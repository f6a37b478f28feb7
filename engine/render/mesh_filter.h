#pragma once

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace hc {

// The mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

}  // namespace hc
