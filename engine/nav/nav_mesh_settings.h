#pragma once

#include "engine/core/component.h"
#include "engine/nav/nav_build_settings.h"

namespace hc {

// A scene's navigation settings: an object in the scene file with this component gives the
// agent size and voxel grid its navigation mesh is built with. Scenes without one use the
// defaults.
class NavMeshSettings final : public Component {
 public:
  float agentRadius = NavBuildSettings{}.agentRadius;
  float agentHeight = NavBuildSettings{}.agentHeight;
  float agentClimb = NavBuildSettings{}.agentClimb;
  float agentSlope = NavBuildSettings{}.agentSlope;
  float cellSize = NavBuildSettings{}.cellSize;
  float cellHeight = NavBuildSettings{}.cellHeight;

  NavBuildSettings settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    return s;
  }
};

}  // namespace hc
