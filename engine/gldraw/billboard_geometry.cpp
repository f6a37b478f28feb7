/*
 * Builds camera-facing geometry on the CPU: ribbons along polylines and one quad per particle.
 * Both functions only append, offsetting their indices by the vertices already present, so many
 * strips and particle sets can share one mesh until it is cleared.
 */
#include "engine/gldraw/billboard_geometry.h"

#include <cmath>

namespace hc {

namespace {

// Any direction square to `v` (v non-zero).
Vec3 AnyPerpendicular(const Vec3& v) {
  // Up is no use for a nearly vertical v, where the cross product shrinks towards zero: for (0, 1,
  // 0) it would vanish, so right is taken.
  Vec3 other = std::fabs(v.y) < 0.9f ? vec3::up : vec3::right;
  return Normalized(glm::cross(v, other));
}

}  // namespace

void AppendStrip(const std::vector<Vec3>& points, const StripStyle& style, const Vec3& eye,
                 BillboardMesh& out) {
  const std::size_t n = points.size();
  if (n < 2) return;
  std::vector<float> along(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
  const float total = along.back();

  auto base = static_cast<std::uint32_t>(out.vertices.size());
  Vec3 lastSide = vec3::zero;
  for (std::size_t i = 0; i < n; ++i) {
    // Points at lengths 0, 1 and 4 get t 0, 0.25 and 1. When all points coincide the index is used
    // instead, which avoids dividing by zero.
    float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    Vec3 tangent = Normalized(points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]);
    Vec3 toEye = Normalized(eye - points[i]);
    Vec3 side = Normalized(glm::cross(tangent, toEye));
    // The cross product vanishes where the line points straight at the eye or points repeat;
    // reusing the last side keeps the ribbon from twisting there.
    if (side == vec3::zero)
      side = lastSide != vec3::zero  ? lastSide
             : tangent != vec3::zero ? AnyPerpendicular(tangent)
                                     : vec3::right;
    lastSide = side;
    float half = 0.5f * mathf::Lerp(style.startWidth, style.endWidth, t);
    Vec4 color = style.startColor + (style.endColor - style.startColor) * t;
    out.vertices.push_back({points[i] - side * half, toEye, {t, 0}, color});
    out.vertices.push_back({points[i] + side * half, toEye, {t, 1}, color});
  }
  for (std::uint32_t k = 0; k + 1 < n; ++k) {
    // Each point gave two vertices, so with base 4 the first segment uses vertices 4 to 7 and the
    // second 6 to 9.
    std::uint32_t a = base + 2 * k;
    out.indices.insert(out.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
}

void AppendParticles(const std::vector<Particle>& particles, const Vec3& cameraRight,
                     const Vec3& cameraUp, BillboardMesh& out) {
  // Towards the camera, which looks along cross(right, up).
  Vec3 facing = -Normalized(glm::cross(cameraRight, cameraUp));
  for (const Particle& p : particles) {
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    // Half the size each way from the centre, so a size of 2 reaches 1 unit to either side.
    Vec3 r = cameraRight * (0.5f * p.size);
    Vec3 u = cameraUp * (0.5f * p.size);
    out.vertices.push_back({p.position - r - u, facing, {0, 0}, p.color});
    out.vertices.push_back({p.position + r - u, facing, {1, 0}, p.color});
    out.vertices.push_back({p.position + r + u, facing, {1, 1}, p.color});
    out.vertices.push_back({p.position - r + u, facing, {0, 1}, p.color});
    out.indices.insert(out.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

}  // namespace hc
