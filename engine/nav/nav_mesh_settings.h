#pragma once

#include "engine/core/component.h"
#include "engine/nav/nav_build_settings.h"

namespace hc {

// A scene's navigation: a scene whose file holds an object with this component gets a
// navigation mesh for an agent of this size, loaded (or built) when the component starts and
// dropped when it goes. Scenes without one have no navigation.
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

  void Start() override;
  void OnDestroy() override;
};

}  // namespace hc
