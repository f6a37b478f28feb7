#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "kits/skidmarks/skid_mark_ring.h"

namespace hc::skidmarks {

// The strips as triangles a renderer can draw: one quad per joined mark, from the previous
// cross-section to its own, lifted off the ground along the mark's normal. Vertex colours are
// black with the mark's intensity as alpha; uv v runs 0 at the previous edge to 1 at the mark.
struct SkidMarkGeometry {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Vec4> colors;
  std::vector<std::uint32_t> triangles;
};

// Points are given in the space `worldToLocal` maps to (the drawing object's own).
SkidMarkGeometry BuildGeometry(const SkidMarkRing& ring, const Mat4& worldToLocal);

}  // namespace hc::skidmarks
