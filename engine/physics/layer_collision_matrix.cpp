/*
 * Keeps a symmetric table of touching layers, one bit mask per layer, and checks layer numbers
 * before Get and Set use them.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <stdexcept>
#include <string>

namespace hc {

namespace {
void CheckLayer(int layer) {
  if (layer < 0 || layer >= 32) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
  }
}
}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() { rows_.fill(layers::kAll); }

bool LayerCollisionMatrix::Get(int a, int b) const {
  CheckLayer(a);
  CheckLayer(b);
  return Collides(a, b);
}

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
  CheckLayer(a);
  CheckLayer(b);
  if (collide) {
    rows_[a] |= layers::MaskOf(b);
    rows_[b] |= layers::MaskOf(a);
  } else {
    // Both rows change together: Set(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5.
    rows_[a] &= ~layers::MaskOf(b);
    rows_[b] &= ~layers::MaskOf(a);
  }
}

}  // namespace hc
