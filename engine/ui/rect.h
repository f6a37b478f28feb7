#pragma once

#include "engine/core/math.h"

namespace hc {

// An axis-aligned rectangle in screen pixels, origin bottom-left, y up (the pointer's space).
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // Half-open on the top and right, so that rectangles sharing an edge never both claim a pixel.
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x < max.x && point.y < max.y;
  }
  // The overlap, empty (zero size at the nearest point) when there is none.
  Rect Intersect(const Rect& other) const;
  // As four numbers (min x, min y, max x, max y) for dumps.
  Vec4 AsVec4() const { return {min.x, min.y, max.x, max.y}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace hc
