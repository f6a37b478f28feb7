#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace hc {

MeshPtr MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
  MeshPtr m = mesh();
  if (!m) return {transform()->position(), Vec3(0)};
  Mat4 world = transform()->localToWorldMatrix();
  const Bounds& local = m->bounds();
  Vec3 center(world * Vec4(local.center, 1));
  // The box of a transformed box: each world extent sums the local extents' reach along it.
  glm::mat3 reach(world);
  for (int c = 0; c < 3; ++c) reach[c] = glm::abs(reach[c]);
  return {center, reach * local.extents};
}

}  // namespace hc
