#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace hc::vehicle {

// A place on one line of a set: which line, how far along it, and how far to the side.
struct LinePosition {
  int line = -1;
  float distance = 0;
  float offset = 0;  // metres from the line to the point, measured flat
};

// A set of polylines (lanes, sidewalks) as curves walked by distance: lengths, points and
// headings along each line, the nearest point of a line, and the nearest line to a place
// through a grid of the lines' segments.
class Polylines {
 public:
  Polylines() = default;
  explicit Polylines(std::vector<std::vector<Vec3>> lines);

  int count() const { return static_cast<int>(lines_.size()); }
  const std::vector<Vec3>& points(int line) const { return lines_[static_cast<std::size_t>(line)]; }
  float Length(int line) const;
  // The line `distance` metres from its start, clamped to the line.
  Vec3 PointAt(int line, float distance) const;
  // The direction of travel there (unit, horizontal).
  Vec3 DirectionAt(int line, float distance) const;
  // How far along the line the point nearest to `point` lies (measured flat).
  float Project(int line, const Vec3& point) const;
  // The nearest line passing within `maxDistance` of the point (line -1 if none); with
  // `heading` given, lines running against it by more than 90° are skipped.
  LinePosition Nearest(const Vec3& point, float maxDistance, const Vec3* heading = nullptr) const;

 private:
  struct Segment {
    int line;
    int index;  // from points[index] to points[index + 1]
  };

  std::vector<std::vector<Vec3>> lines_;
  std::vector<std::vector<float>> cumulative_;  // per line, distance at each point
  std::unordered_map<std::int64_t, std::vector<Segment>> grid_;
};

}  // namespace hc::vehicle
