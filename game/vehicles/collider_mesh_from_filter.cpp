/*
 * Bakes the source mesh into the collider's own space once, at wake-up; if the source moves
 * relative to the collider later, the collision shape does not follow.
 */
#include "game/vehicles/collider_mesh_from_filter.h"

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/platform/log.h"

void ColliderMeshFromFilter::Awake() {
  auto* collider = GetComponent<hc::MeshCollider>();
  if (!collider || !source || !source->mesh) {
    hc::log::Error("ColliderMeshFromFilter on \"" + gameObject()->path() +
                   "\" needs a MeshCollider beside it and a source MeshFilter with a mesh; the collider keeps its mesh");
    return;
  }
  const hc::Mesh& mesh = *source->mesh;
  // Read right to left: source space to world, then world to collider space. The w of 1 below
  // makes translation count.
  const hc::Mat4 toCollider = transform()->worldToLocalMatrix() * source->transform()->localToWorldMatrix();
  std::vector<hc::Vec3> vertices;
  vertices.reserve(mesh.vertices().size());
  for (const hc::Vec3& v : mesh.vertices()) vertices.emplace_back(toCollider * hc::Vec4(v, 1.0f));
  std::vector<int> triangles(mesh.triangles().begin(), mesh.triangles().end());
  // A mesh the collider rejects is logged, and the object carries on.
  try {
    collider->SetMesh(std::move(vertices), std::move(triangles));
  } catch (const std::invalid_argument& e) {
    hc::log::Error(e.what());
  }
}
