/*
 * Wraps a road network's lanes as polylines and works out once, at construction, which junction
 * lanes get in each other's way. FindConflicts marks the junction lanes, discards pairs whose
 * extents do not overlap, and tests the rest segment by segment. All of this is done in the x-z
 * plane, so lanes that cross at different heights count as meeting.
 */
#include "kits/vehicle/lane_graph.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hc::vehicle {
namespace {

std::vector<std::vector<Vec3>> CentreLines(const RoadNetwork& network) {
  std::vector<std::vector<Vec3>> lines;
  for (const Lane& lane : network.lanes) lines.push_back(lane.points);
  return lines;
}

// Lanes that leave from points closer than this leave from the same place.
constexpr float kSameStart = 0.5f;

float Cross2(const Vec3& a, const Vec3& b) { return a.x * b.z - a.z * b.x; }

// Whether segments p1-p2 and q1-q2 meet, seen from above (touching ends included).
bool SegmentsMeet(const Vec3& p1, const Vec3& p2, const Vec3& q1, const Vec3& q2) {
  // Solves p1 + t*r = q1 + u*s. For p from (0, 0) to (10, 0) and q from (4, -3) to (4, 3) in x, z,
  // the denominator is 60, t is 0.4 and u is 0.5, so they meet.
  Vec3 r = p2 - p1, s = q2 - q1, qp = q1 - p1;
  float denominator = Cross2(r, s);
  if (std::fabs(denominator) < 1e-6f) return false;  // parallel lanes do not cross
  float t = Cross2(qp, s) / denominator;
  float u = Cross2(qp, r) / denominator;
  constexpr float kTouch = 1e-3f;
  return t >= -kTouch && t <= 1 + kTouch && u >= -kTouch && u <= 1 + kTouch;
}

bool PathsMeet(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    for (std::size_t j = 0; j + 1 < b.size(); ++j)
      if (SegmentsMeet(a[i], a[i + 1], b[j], b[j + 1])) return true;
  return false;
}

}  // namespace

// `lines_` is built from `network_`, not from the moved-from parameter, so `network_` must stay
// declared before it.
LaneGraph::LaneGraph(RoadNetwork network) : network_(std::move(network)), lines_(CentreLines(network_)) {
  FindConflicts();
}

void LaneGraph::FindConflicts() {
  const std::size_t n = network_.lanes.size();
  junction_.assign(n, false);
  conflicts_.assign(n, {});
  // Without spawn lanes nothing tells junction lanes from the others, so none is marked and all
  // conflict lists stay empty.
  if (network_.spawnLanes.empty()) return;
  for (std::size_t i = 0; i < n; ++i) junction_[i] = true;
  for (int spawn : network_.spawnLanes) junction_[static_cast<std::size_t>(spawn)] = false;
  // Junction lanes with their extents seen from above, so that only overlapping ones are compared.
  struct Extent {
    int lane;
    Vec3 lo, hi;
  };
  std::vector<Extent> extents;
  for (std::size_t i = 0; i < n; ++i) {
    if (!junction_[i]) continue;
    // Starts from the first point, so a junction lane must have at least one.
    Extent e{static_cast<int>(i), network_.lanes[i].points.front(), network_.lanes[i].points.front()};
    for (const Vec3& p : network_.lanes[i].points) {
      e.lo = glm::min(e.lo, p);
      e.hi = glm::max(e.hi, p);
    }
    extents.push_back(e);
  }
  for (const Extent& a : extents) {
    // Runs over ordered pairs, so when two lanes meet each is entered in the other's list.
    for (const Extent& b : extents) {
      if (a.lane == b.lane || a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.z > b.hi.z || b.lo.z > a.hi.z) continue;
      const auto& pa = lane(a.lane).points;
      const auto& pb = lane(b.lane).points;
      if (Distance(pa.front(), pb.front()) < kSameStart) continue;
      if (PathsMeet(pa, pb)) conflicts_[static_cast<std::size_t>(a.lane)].push_back(b.lane);
    }
  }
}

LanePosition LaneGraph::Nearest(const Vec3& point, float maxDistance, const Vec3* heading) const {
  LinePosition p = lines_.Nearest(point, maxDistance, heading);
  return {p.line, p.distance, p.offset};
}

}  // namespace hc::vehicle
