#pragma once

#include <cstdint>

namespace hc {

// Bit i stands for layer i.
using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int kIgnoreRaycast = 2;
inline constexpr LayerMask kAll = ~LayerMask{0};
// What queries test by default: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycast = kAll & ~(LayerMask{1} << kIgnoreRaycast);
inline constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }
}  // namespace layers

}  // namespace hc
