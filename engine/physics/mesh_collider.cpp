/*
 * Checks and stores a triangle mesh and builds Bullet shapes from it. Index lists go through the
 * checking SetMesh and on to the sharing one, which raises the revision that shapeKey reports and
 * calls ApplyShapeChange. CreateShape yields an empty shape, a hull or a triangle tree.
 */
#include "engine/physics/mesh_collider.h"

#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"

namespace hc {

namespace {

// Holds the triangles for as long as the shape built over them: the holder is the first base,
// so it is destroyed last.
struct TriangleStore {
  std::unique_ptr<btTriangleMesh> triangles;
};

// The private base is initialised before the Bullet base, whose constructor already reads the
// triangles to build its tree.
class OwnedTriangleMeshShape final : private TriangleStore, public btBvhTriangleMeshShape {
 public:
  explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  auto where = [&] { return "mesh of collider on \"" + gameObject()->path() + "\": "; };
  if (triangles.size() % 3 != 0) {
    throw std::invalid_argument(where() + std::to_string(triangles.size()) +
                                " indices are not whole triangles; the previous mesh stays");
  }
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    // The sign is tested first, since a negative index cast to size_t would become huge; with 3
    // vertices, index 2 passes and 3 is refused.
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
      throw std::invalid_argument(where() + "index " + std::to_string(i) + " (" +
                                  std::to_string(triangles[i]) + ") is outside the " +
                                  std::to_string(vertices.size()) +
                                  " vertices; the previous mesh stays");
    }
  }
  SetMesh(std::make_shared<const TriangleMesh>(
      TriangleMesh{std::move(vertices), std::move(triangles)}));
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  ++revision_;
  ApplyShapeChange();
}

Collider::ShapeKey MeshCollider::shapeKey() const {
  // The revision tells two meshes apart when the convex flag is the same.
  return {convex ? 1.0f : 0.0f, static_cast<float>(revision_), 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale,
                                                            bool convexOnly) const {
  if (!mesh_ || mesh_->triangles.empty()) return std::make_unique<btEmptyShape>();
  if (convex || convexOnly) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds, which would otherwise be recomputed at each point;
    // recalcLocalAabb does it once.
    for (const Vec3& v : mesh_->vertices) hull->addPoint(bullet::ToBt(v), false);
    hull->recalcLocalAabb();
    hull->setLocalScaling(bullet::ToBt(scale));
    return hull;
  }
  auto triangles = std::make_unique<btTriangleMesh>();
  const auto& v = mesh_->vertices;
  const auto& t = mesh_->triangles;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    triangles->addTriangle(bullet::ToBt(v[t[i]]), bullet::ToBt(v[t[i + 1]]),
                           bullet::ToBt(v[t[i + 2]]));
  }
  // Scaling has to be set before the shape is made, because its tree is built over the scaled
  // triangles.
  triangles->setScaling(bullet::ToBt(scale));
  return std::make_unique<OwnedTriangleMeshShape>(std::move(triangles));
}

}  // namespace hc
