#pragma once

#include <vector>

#include "engine/core/math.h"
#include "kits/vehicle/polylines.h"
#include "kits/vehicle/road_network.h"

namespace hc::vehicle {

// A place on a lane: which lane, how far along its centre line, and how far to the side of it.
struct LanePosition {
  int lane = -1;
  float distance = 0;
  float offset = 0;  // metres from the centre line to the point
};

// The lanes of a road network as drivable curves: lengths, points and headings by distance
// along a lane, the nearest lane to a point, and which junction lanes cross each other.
class LaneGraph {
 public:
  LaneGraph() = default;
  explicit LaneGraph(RoadNetwork network);

  const RoadNetwork& network() const { return network_; }
  int laneCount() const { return static_cast<int>(network_.lanes.size()); }
  const Lane& lane(int index) const { return network_.lanes[static_cast<std::size_t>(index)]; }

  float Length(int lane) const { return lines_.Length(lane); }
  // The centre line `distance` metres from the lane's start, clamped to the lane.
  Vec3 PointAt(int lane, float distance) const { return lines_.PointAt(lane, distance); }
  // The driving direction there (unit, horizontal part of the segment).
  Vec3 DirectionAt(int lane, float distance) const { return lines_.DirectionAt(lane, distance); }
  // How far along the lane the point nearest to `point` lies.
  float Project(int lane, const Vec3& point) const { return lines_.Project(lane, point); }
  // The nearest lane whose centre line passes within `maxDistance` of the point (lane -1 if
  // none); with `heading` given, lanes running against it by more than 90° are skipped.
  LanePosition Nearest(const Vec3& point, float maxDistance, const Vec3* heading = nullptr) const;

  // A junction lane (one that is no spawn lane) is crossed by the junction lanes whose paths
  // cut or join its own, except those that leave from the same place (they queue instead).
  bool isJunction(int lane) const { return junction_[static_cast<std::size_t>(lane)]; }
  const std::vector<int>& conflicts(int lane) const { return conflicts_[static_cast<std::size_t>(lane)]; }

 private:
  void FindConflicts();


  RoadNetwork network_;
  Polylines lines_;
  std::vector<bool> junction_;
  std::vector<std::vector<int>> conflicts_;
};

}  // namespace hc::vehicle
