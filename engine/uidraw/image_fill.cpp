#include "engine/uidraw/image_fill.h"

#include <algorithm>
#include <cmath>

namespace hc {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

ImagePiece PieceOf(const Rect& whole, const Rect& part) {
  Vec2 size = whole.size();
  return {part, (part.min - whole.min) / size, (part.max - whole.min) / size};
}

// The clockwise angle from straight up of a point `d` from the centre, in 0..2π.
float ClockwiseFromUp(Vec2 d) {
  float a = std::atan2(d.x, d.y);
  return a < 0.0f ? a + kTwoPi : a;
}

// The radial fill on one strip: on each side of the centre line the angle changes
// monotonically along x, so the part inside the sector is one span reaching either the centre
// line or the edge, found by bisection on its boundary.
void AppendRadialStrip(const Rect& rect, float y0, float y1, float sweep,
                       std::vector<ImagePiece>& out) {
  const Vec2 c = rect.center();
  const float dy = 0.5f * (y0 + y1) - c.y;
  auto inside = [&](float x) { return ClockwiseFromUp({x - c.x, dy}) < sweep; };
  for (float edge : {rect.max.x, rect.min.x}) {
    // Just off the centre line, so that the side is unambiguous.
    const float nearX = c.x + (edge > c.x ? 1e-4f : -1e-4f) * rect.width();
    const bool nearIn = inside(nearX);
    const bool edgeIn = inside(edge);
    if (!nearIn && !edgeIn) continue;
    float a = c.x, b = edge;
    if (nearIn != edgeIn) {
      float lo = nearX, hi = edge;  // `lo` on the near side of the boundary
      for (int i = 0; i < 24; ++i) {
        float mid = 0.5f * (lo + hi);
        (inside(mid) == nearIn ? lo : hi) = mid;
      }
      const float boundary = 0.5f * (lo + hi);
      if (nearIn)
        b = boundary;
      else
        a = boundary;
    }
    float x0 = std::min(a, b), x1 = std::max(a, b);
    if (x1 - x0 <= 0.0f) continue;
    out.push_back(PieceOf(rect, Rect{{x0, y0}, {x1, y1}}));
  }
}

}  // namespace

std::vector<ImagePiece> FillPieces(const Rect& rect, FillMethod method, float amount,
                                   float stripHeight) {
  const float t = mathf::Clamp01(amount);
  if (t <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return {};
  if (t >= 1.0f) return {PieceOf(rect, rect)};
  switch (method) {
    case FillMethod::Horizontal:
      return {PieceOf(rect, Rect{rect.min, {rect.min.x + rect.width() * t, rect.max.y}})};
    case FillMethod::Vertical:
      return {PieceOf(rect, Rect{rect.min, {rect.max.x, rect.min.y + rect.height() * t}})};
    case FillMethod::Radial:
      break;
  }
  std::vector<ImagePiece> out;
  const float step = std::max(stripHeight, 0.25f);
  for (float y = rect.min.y; y < rect.max.y; y += step)
    AppendRadialStrip(rect, y, std::min(y + step, rect.max.y), t * kTwoPi, out);
  return out;
}

Rect FitAspect(const Rect& rect, float aspect) {
  if (aspect <= 0.0f || rect.height() <= 0.0f) return rect;
  Vec2 size = rect.size();
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  Vec2 c = rect.center();
  return Rect{c - size * 0.5f, c + size * 0.5f};
}

}  // namespace hc
