#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace hc {

// Triangles in an object's local space. A triangle (a, b, c) faces the side that
// cross(b - a, c - a) points to: clockwise seen from the front, the engine's left-handed rule.
// Normals and uvs are per vertex; uv (0, 0) is the bottom-left of a texture.
class Mesh {
 public:
  std::string name;

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  // Recomputed with every SetVertices.
  const Bounds& bounds() const { return bounds_; }

  void SetVertices(std::vector<Vec3> vertices);
  void SetNormals(std::vector<Vec3> normals);
  void SetUVs(std::vector<Vec2> uv);
  // Three indices per triangle.
  void SetTriangles(std::vector<std::uint32_t> triangles);
  void Clear();
  // Smooth normals: each vertex gets the normalised sum of its triangles' area-weighted normals.
  void RecalculateNormals();
  void RecalculateBounds();

  // Empty when the mesh can be drawn; otherwise what is wrong with it.
  std::string Problem() const;
  // Bumped by every change, so that uploaded copies know when to refresh.
  std::uint64_t version() const { return version_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace hc
