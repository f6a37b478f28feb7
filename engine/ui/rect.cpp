/*
 * Intersects by taking the larger minimum and smaller maximum per axis.
 */
#include "engine/ui/rect.h"

#include <algorithm>

namespace hc {

Rect Rect::Intersect(const Rect& other) const {
  Rect r{glm::max(min, other.min), glm::min(max, other.max)};
  r.max = glm::max(r.max, r.min);
  return r;
}

}  // namespace hc
