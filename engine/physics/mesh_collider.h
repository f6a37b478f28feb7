#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace hc {

// Triangles as index triples into the vertices, clockwise seen from the front.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
};

// A collider shaped by a triangle mesh in the object's local space. A concave mesh is for static
// and kinematic objects and is hit from the front only; a convex one (its hull) moves on
// dynamic bodies too, and a concave mesh on a dynamic body acts as its hull.
class MeshCollider final : public Collider {
 public:
  bool convex = false;

  // Throws std::invalid_argument, keeping the previous mesh, when the index count is not a
  // multiple of three or an index is outside the vertices.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  // Shares a mesh that is already checked (copies of a template share theirs).
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  const TriangleMesh* mesh() const { return mesh_.get(); }

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeCenter() const override { return vec3::zero; }

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
  int revision_ = 0;
};

}  // namespace hc
