/*
 * Connects the mark ring to a drawable mesh. Awake builds the ring from the configured fields and
 * hands the mesh to the object's filter; AddSkidMark and Clear then change only the ring, and
 * LateUpdate rebuilds the mesh when the ring's revision differs from the one last built.
 */
#include "kits/skidmarks/skidmarks.h"

#include "engine/core/game_object.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "kits/skidmarks/skid_mark_geometry.h"

namespace hc::skidmarks {

namespace {

// Tyre rubber: near-black and see-through, unlit so that marks read the same in any light.
// The material library keeps the first one added under the name.
MaterialPtr MarkMaterial() {
  Material m;
  m.name = "Skidmarks";
  m.shader = "Unlit/Transparent";
  m.color = {0.05f, 0.05f, 0.05f, 0.7f};
  return MaterialLibrary::Add(std::move(m));
}

}  // namespace

void Skidmarks::Awake() {
  // Replaces the ring, so marks laid before this point are dropped and later edits to the fields
  // do not reach it.
  ring_ = SkidMarkRing({.capacity = maxMarks,
                        .width = markWidth,
                        .minDistance = minDistance,
                        .groundOffset = groundOffset});
  mesh_->name = "Skidmarks";
  // An empty ring needs no mesh, so the first rebuild waits for a change.
  builtRevision_ = ring_.revision();
  if (auto* filter = GetComponent<MeshFilter>()) filter->mesh = mesh_;
  if (auto* renderer = GetComponent<MeshRenderer>(); renderer && !renderer->sharedMaterial())
    renderer->setSharedMaterial(MarkMaterial());
}

int Skidmarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) {
  return ring_.Add(pos, normal, intensity, lastIndex);
}

void Skidmarks::Clear() { ring_.Clear(); }

void Skidmarks::LateUpdate() {
  // Several marks laid in one frame cost a single rebuild.
  if (ring_.revision() != builtRevision_) RebuildMesh();
}

void Skidmarks::RebuildMesh() {
  SkidMarkGeometry g = BuildGeometry(ring_, transform()->worldToLocalMatrix());
  mesh_->Clear();
  mesh_->SetVertices(std::move(g.vertices));
  mesh_->SetNormals(std::move(g.normals));
  mesh_->SetUVs(std::move(g.uv));
  mesh_->SetTriangles(std::move(g.triangles));
  // Without this the revisions would stay different and the mesh would be rebuilt each frame.
  builtRevision_ = ring_.revision();
}

}  // namespace hc::skidmarks
