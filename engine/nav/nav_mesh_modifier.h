#pragma once

#include "engine/core/component.h"
#include "engine/nav/nav_areas.h"

namespace hc {

// Marks an object and its children for the navigation mesh: their static colliders and the
// meshes they draw are laid down with `area` ("Not Walkable" ones block), or left out entirely
// with `ignoreFromBuild`. Without a modifier only static colliders count, as walkable.
class NavMeshModifier final : public Component {
 public:
  int area = nav_area::kWalkable;
  bool ignoreFromBuild = false;
};

}  // namespace hc
