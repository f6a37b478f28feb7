/*
 * Turns each joined mark into a quad of its own with four vertices and six indices. Neighbouring
 * quads share no vertices, so each keeps its own normal and intensity.
 */
#include "kits/skidmarks/skid_mark_geometry.h"

namespace hc::skidmarks {

SkidMarkGeometry BuildGeometry(const SkidMarkRing& ring, const Mat4& worldToLocal) {
  SkidMarkGeometry g;
  const std::vector<const SkidMark*> joined = ring.Joined();
  g.vertices.reserve(joined.size() * 4);
  g.normals.reserve(joined.size() * 4);
  g.uv.reserve(joined.size() * 4);
  g.colors.reserve(joined.size() * 4);
  g.triangles.reserve(joined.size() * 6);
  const float lift = ring.settings().groundOffset;
  // The lift is added in world space before the transform, so the drawing object's scale does not
  // change the gap above the ground.
  auto point = [&](const Vec3& world, const Vec3& normal) {
    return Vec3(worldToLocal * Vec4(world + normal * lift, 1.0f));
  };
  for (const SkidMark* m : joined) {
    // Index of this quad's first vertex: the second quad starts at 4 and uses 4, 6, 5 and 5, 6, 7.
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    const Vec3 normal = Normalized(Vec3(worldToLocal * Vec4(m->normal, 0.0f)));
    g.vertices.push_back(point(m->previousLeft, m->normal));
    g.vertices.push_back(point(m->previousRight, m->normal));
    g.vertices.push_back(point(m->left, m->normal));
    g.vertices.push_back(point(m->right, m->normal));
    for (int i = 0; i < 4; ++i) {
      g.normals.push_back(normal);
      g.colors.push_back({0, 0, 0, m->intensity});
    }
    g.uv.insert(g.uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Clockwise seen from above the ground: both triangles face along the normal.
    g.triangles.insert(g.triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
  }
  return g;
}

}  // namespace hc::skidmarks
