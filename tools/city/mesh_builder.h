#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace city {

using glm::dvec2;
using glm::dvec3;

// Triangles collected for one generated mesh file (`assets/meshes/<Name>.json`). Faces are
// given with the side they face; the builder orders their corners to the engine's winding
// (clockwise seen from the front). Vertices are not shared between faces, so the normals the
// engine computes on load stay flat.
class MeshBuilder {
 public:
  bool empty() const { return positions_.empty(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // A planar quad a-b-c-d (in order around it) facing `normal`, with a uv per corner.
  void Quad(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& d, const dvec3& normal,
            dvec2 uvA, dvec2 uvB, dvec2 uvC, dvec2 uvD);
  void Triangle(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& normal, dvec2 uvA,
                dvec2 uvB, dvec2 uvC);
  // An axis-aligned box from `min` to `max`, every face mapped to the same uv rectangle.
  void Box(const dvec3& min, const dvec3& max, dvec2 uv0, dvec2 uv1, bool withBottom = false);
  // A box turned by `yawDegrees` about the vertical through `centre` (at the box's base).
  void TurnedBox(const dvec3& centre, const dvec3& size, double yawDegrees, dvec2 uv0, dvec2 uv1);
  // A vertical prism of `sides` around the y axis at `centre`, from its base up `height`.
  void Prism(const dvec3& centre, double radius, double height, int sides, dvec2 uv0, dvec2 uv1,
             double topRadius = -1);
  // Everything another builder holds, moved by `offset`.
  void Append(const MeshBuilder& other, const dvec3& offset = dvec3(0));

  // Writes positions, uvs and triangles; millimetre positions, uvs to 1/10000.
  void Write(const std::filesystem::path& path) const;

 private:
  std::vector<dvec3> positions_;
  std::vector<dvec2> uvs_;
  std::vector<unsigned> indices_;
};

}  // namespace city
