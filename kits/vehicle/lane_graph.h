#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "kits/vehicle/road_network.h"

namespace hc::vehicle {

// A place on a lane: which lane, how far along its centre line, and how far to the side of it.
struct LanePosition {
  int lane = -1;
  float distance = 0;
  float offset = 0;  // metres from the centre line to the point
};

// The lanes of a road network as drivable curves: lengths, points and headings by distance
// along a lane, and the nearest lane to a point through a grid of the lanes' segments.
class LaneGraph {
 public:
  LaneGraph() = default;
  explicit LaneGraph(RoadNetwork network);

  const RoadNetwork& network() const { return network_; }
  int laneCount() const { return static_cast<int>(network_.lanes.size()); }
  const Lane& lane(int index) const { return network_.lanes[static_cast<std::size_t>(index)]; }

  float Length(int lane) const;
  // The centre line `distance` metres from the lane's start, clamped to the lane.
  Vec3 PointAt(int lane, float distance) const;
  // The driving direction there (unit, horizontal part of the segment).
  Vec3 DirectionAt(int lane, float distance) const;
  // How far along the lane the point nearest to `point` lies.
  float Project(int lane, const Vec3& point) const;
  // The nearest lane whose centre line passes within `maxDistance` of the point (lane -1 if
  // none); with `heading` given, lanes running against it by more than 90° are skipped.
  LanePosition Nearest(const Vec3& point, float maxDistance, const Vec3* heading = nullptr) const;

 private:
  struct Segment {
    int lane;
    int index;  // from points[index] to points[index + 1]
  };
  std::int64_t CellKey(int x, int z) const;
  int CellOf(float v) const;

  RoadNetwork network_;
  std::vector<std::vector<float>> cumulative_;  // per lane, distance at each point
  std::unordered_map<std::int64_t, std::vector<Segment>> grid_;
};

}  // namespace hc::vehicle
