#pragma once

#include <vector>

#include "engine/core/math.h"

namespace hc {

// Complete: the path ends at the target. Partial: the target cannot be reached and the path
// ends as near it as the mesh allows. Invalid: the start or the target is not on the mesh.
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A computed path: its corners from the start to where it ends.
struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vec3> corners;

  // The sum of the legs between corners.
  float length() const;
  void Clear() {
    status = NavMeshPathStatus::PathInvalid;
    corners.clear();
  }
};

// The result of sampling the mesh near a point.
struct NavMeshHit {
  Vec3 position{0, 0, 0};
  float distance = 0;
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

}  // namespace hc
