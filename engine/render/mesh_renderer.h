#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace hc {

// Draws the mesh of the MeshFilter on its object with its material.
class MeshRenderer : public Renderer {
 public:
  // The MeshFilter's mesh; null without one.
  MeshPtr mesh() const;
  // The mesh's box under the object's transform; a point at the object without a mesh.
  Bounds bounds() const override;
  bool staticBounds() const override { return true; }
};

}  // namespace hc
