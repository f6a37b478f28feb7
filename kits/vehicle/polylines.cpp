/*
 * Measures and searches sets of polylines. The constructor fills two tables once, the running
 * length at each point and a grid of the segments on the ground plane, and the queries only read
 * them. Distances along a line include height, while nearness and directions are taken flat, so a
 * point above or below a line still matches it.
 */
#include "kits/vehicle/polylines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hc::vehicle {

using namespace mathf;

namespace {

// Grid cells about a short block's side: a query looks at the cells around its point.
constexpr float kCellSize = 24.0f;

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

// Floor keeps cells equal in size across zero: -1 falls in cell -1, where a plain cast would give
// 0.
int CellOf(float v) { return static_cast<int>(std::floor(v / kCellSize)); }

// The unsigned cast stops a negative z from spreading its sign bits over the half that holds x.
std::int64_t CellKey(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }

// The point of segment a-b nearest to p, as a fraction along it.
float ClosestFraction(const Vec3& a, const Vec3& b, const Vec3& p) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Two equal points would otherwise divide by zero.
  if (len2 <= 0) return 0;
  return Clamp01(glm::dot(p - a, ab) / len2);
}

}  // namespace

Polylines::Polylines(std::vector<std::vector<Vec3>> lines) : lines_(std::move(lines)) {
  cumulative_.resize(lines_.size());
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const auto& pts = lines_[l];
    auto& cum = cumulative_[l];
    cum.push_back(0);
    for (std::size_t i = 1; i < pts.size(); ++i) cum.push_back(cum.back() + Distance(pts[i - 1], pts[i]));
    // Writing i + 1 < size keeps an empty line from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const Vec3& a = pts[i];
      const Vec3& b = pts[i + 1];
      int x0 = CellOf(std::min(a.x, b.x)), x1 = CellOf(std::max(a.x, b.x));
      int z0 = CellOf(std::min(a.z, b.z)), z1 = CellOf(std::max(a.z, b.z));
      // A segment enters every cell its bounding box touches, so Nearest may meet it more than
      // once, which changes nothing.
      for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) grid_[CellKey(x, z)].push_back({static_cast<int>(l), static_cast<int>(i)});
    }
  }
}

float Polylines::Length(int line) const { return cumulative_[static_cast<std::size_t>(line)].back(); }

Vec3 Polylines::PointAt(int line, float distance) const {
  const auto& pts = points(line);
  const auto& cum = cumulative_[static_cast<std::size_t>(line)];
  if (distance <= 0) return pts.front();
  if (distance >= cum.back()) return pts.back();
  // With lengths 0, 10, 25 and distance 12 this finds 25, so i is 1 and t is 2/15.
  auto it = std::upper_bound(cum.begin(), cum.end(), distance);
  std::size_t i = static_cast<std::size_t>(it - cum.begin()) - 1;
  float span = cum[i + 1] - cum[i];
  float t = span > 0 ? (distance - cum[i]) / span : 0;
  return Lerp(pts[i], pts[i + 1], t);
}

Vec3 Polylines::DirectionAt(int line, float distance) const {
  const auto& pts = points(line);
  const auto& cum = cumulative_[static_cast<std::size_t>(line)];
  // At the line's very end the search runs past the last point, so the index is capped to the last
  // segment. The line needs at least two points.
  auto it = std::upper_bound(cum.begin(), cum.end(), Clamp(distance, 0.0f, cum.back()));
  std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - cum.begin() - 1, 0)),
                                        pts.size() - 2);
  return Normalized(Flat(pts[i + 1] - pts[i]));
}

float Polylines::Project(int line, const Vec3& point) const {
  const auto& pts = points(line);
  const auto& cum = cumulative_[static_cast<std::size_t>(line)];
  float best = std::numeric_limits<float>::max();
  float along = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    float t = ClosestFraction(Flat(pts[i]), Flat(pts[i + 1]), Flat(point));
    float d = Distance(Flat(Lerp(pts[i], pts[i + 1], t)), Flat(point));
    if (d < best) {
      best = d;
      along = cum[i] + t * (cum[i + 1] - cum[i]);
    }
  }
  return along;
}

LinePosition Polylines::Nearest(const Vec3& point, float maxDistance, const Vec3* heading) const {
  LinePosition best;
  float bestDistance = maxDistance;
  int cx = CellOf(point.x), cz = CellOf(point.z);
  // A maxDistance of 8 searches 3 by 3 cells, 30 searches 5 by 5.
  int reach = std::max(1, static_cast<int>(std::ceil(maxDistance / kCellSize)));
  for (int x = cx - reach; x <= cx + reach; ++x) {
    for (int z = cz - reach; z <= cz + reach; ++z) {
      auto it = grid_.find(CellKey(x, z));
      if (it == grid_.end()) continue;
      for (const Segment& s : it->second) {
        const auto& pts = points(s.line);
        const auto i = static_cast<std::size_t>(s.index);
        const Vec3& a = pts[i];
        const Vec3& b = pts[i + 1];
        if (heading && glm::dot(Flat(b - a), Flat(*heading)) < 0) continue;
        float t = ClosestFraction(Flat(a), Flat(b), Flat(point));
        float d = Distance(Flat(Lerp(a, b, t)), Flat(point));
        // Strictly less, so a line exactly at maxDistance is not found.
        if (d < bestDistance) {
          const auto& cum = cumulative_[static_cast<std::size_t>(s.line)];
          bestDistance = d;
          best = {s.line, cum[i] + t * (cum[i + 1] - cum[i]), d};
        }
      }
    }
  }
  return best;
}

}  // namespace hc::vehicle
