#pragma once

#include "engine/core/component.h"
#include "engine/nav/nav_areas.h"

namespace hc {

// A jump the walkable surface does not connect (down from a low roof, across a gap), from
// `startPoint` to `endPoint` in the object's local space; one way unless `bidirectional`.
class NavMeshLink final : public Component {
 public:
  Vec3 startPoint{0, 0, 0};
  Vec3 endPoint{0, 0, 1};
  float width = 1.0f;
  bool bidirectional = false;
  int area = nav_area::kJump;
};

}  // namespace hc
