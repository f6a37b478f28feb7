#pragma once

namespace hc {

// What a navigation mesh is built for: the agent it must carry (metres and degrees) and the
// voxel grid Recast samples the scene with.
struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step an agent walks up
  float agentSlope = 45.0f;  // steepest walkable slope
  float cellSize = 0.25f;    // horizontal voxel size
  float cellHeight = 0.2f;   // vertical voxel size
  int tileSize = 128;        // voxels along a tile's side

  bool operator==(const NavBuildSettings&) const = default;
};

}  // namespace hc
