/*
 * Holds vertex data with its bounds and a version counter. Setters replace one array at a time
 * without checking it against the others, so the arrays may disagree while a mesh is being built;
 * Problem compares them once they are in place.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace hc {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  triangles_ = std::move(triangles);
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = {};
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> sums(vertices_.size(), Vec3(0));
  if (Problem().empty()) {
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
      std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
      // Left unnormalised: its length is twice the triangle's area, so triangles of area 1 and 3
      // pull a shared vertex with weights 2 and 6.
      Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      sums[a] += n;
      sums[b] += n;
      sums[c] += n;
    }
  }
  for (Vec3& n : sums) n = Normalized(n);
  normals_ = std::move(sums);
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex; starting from zero would stretch the box of an off-centre mesh to
  // the origin.
  Vec3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

// Reports the first fault found. Empty normals or uvs are allowed, but if present they must match
// the vertex count.
std::string Mesh::Problem() const {
  const std::string who = "mesh \"" + name + "\": ";
  if (triangles_.size() % 3 != 0)
    return who + std::to_string(triangles_.size()) + " triangle indices, not a multiple of 3";
  // With 4 vertices, indices 0 to 3 are valid and 4 is not.
  auto bad = std::find_if(triangles_.begin(), triangles_.end(),
                          [&](std::uint32_t i) { return i >= vertices_.size(); });
  if (bad != triangles_.end())
    return who + "index " + std::to_string(*bad) + " with " + std::to_string(vertices_.size()) +
           " vertices";
  if (!normals_.empty() && normals_.size() != vertices_.size())
    return who + std::to_string(normals_.size()) + " normals for " +
           std::to_string(vertices_.size()) + " vertices";
  if (!uv_.empty() && uv_.size() != vertices_.size())
    return who + std::to_string(uv_.size()) + " uvs for " + std::to_string(vertices_.size()) +
           " vertices";
  return {};
}

}  // namespace hc
