#pragma once

#include <array>

#include "engine/physics/layer_mask.h"

namespace hc {

// Which pairs of the 32 layers touch each other; every pair does at first.
class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix();

  bool Collides(int a, int b) const { return (rows_[a] >> b) & 1u; }
  // The layers that layer `layer` touches.
  LayerMask Row(int layer) const { return rows_[layer]; }
  // Both throw std::out_of_range for a layer outside 0..31.
  bool Get(int a, int b) const;
  void Set(int a, int b, bool collide);

 private:
  std::array<LayerMask, 32> rows_;
};

}  // namespace hc
