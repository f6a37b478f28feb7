#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/particle_system.h"

namespace hc {

// A vertex of geometry built each frame (lines, particles), in world space.
struct SceneVertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
  Vec4 color{1, 1, 1, 1};
};

struct BillboardMesh {
  std::vector<SceneVertex> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// What a polyline looks like: widths and colours from its first point to its last.
struct StripStyle {
  float startWidth = 1;
  float endWidth = 1;
  Vec4 startColor{1, 1, 1, 1};
  Vec4 endColor{1, 1, 1, 1};
};

// Appends a ribbon along the points that turns about the line to face the eye: at each point
// it spans the width across the line, square to both the line and the way to the eye. Width
// and colour follow the fraction of the length; u runs 0..1 along the line, v across it.
void AppendStrip(const std::vector<Vec3>& points, const StripStyle& style, const Vec3& eye,
                 BillboardMesh& out);

// Appends a square per particle, `size` wide, in the plane of the camera's right and up axes.
void AppendParticles(const std::vector<Particle>& particles, const Vec3& cameraRight,
                     const Vec3& cameraUp, BillboardMesh& out);

}  // namespace hc
