/*
 * Holds a line's points and derives from them its world positions, its width and colour along the
 * length, and its bounds. Points pass through the object's transform only when useWorldSpace is
 * off, and bounds() builds on that same conversion. Indexed access checks the range and logs a
 * miss instead of failing.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace hc {

namespace {
void LogBadIndex(const LineRenderer& line, const char* op, int index, const char* kept) {
  log::EngineError("LineRenderer." + std::string(op) + " on " + line.gameObject()->path() +
                   ": index " + std::to_string(index) + " outside 0.." +
                   std::to_string(line.positionCount() - 1) + "; " + kept);
}
}  // namespace

void LineRenderer::setPositionCount(int count) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= positionCount()) {
    LogBadIndex(*this, "SetPosition", index, "nothing changed");
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    LogBadIndex(*this, "GetPosition", index, "read as the origin");
    return Vec3(0);
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(transform()->TransformPoint(p));
  return out;
}

float LineRenderer::WidthAt(float t) const { return mathf::Lerp(startWidth, endWidth, t); }

Vec4 LineRenderer::ColorAt(float t) const {
  t = mathf::Clamp01(t);
  return startColor + (endColor - startColor) * t;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vec3> points = WorldPositions();
  // An empty line gets a zero-size box at the object's position, since front() needs at least one
  // point.
  if (points.empty()) return {transform()->position(), Vec3(0)};
  Vec3 lo = points.front(), hi = points.front();
  for (const Vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Widths of 1 and -3 pad each side by 1.5; without fabs a negative width could shrink the box.
  Vec3 pad(0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth)));
  return Bounds::FromMinMax(lo - pad, hi + pad);
}

}  // namespace hc
