#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "kits/skidmarks/skid_mark_ring.h"

namespace hc::skidmarks {

// The skid-mark renderer of a scene, on the object named "Skidmarks": keeps the marks that
// wheels lay in a bounded ring and draws them as one mesh through the MeshFilter and
// MeshRenderer on its object (a renderer without a material gets the kit's dark translucent
// one). The mesh is rebuilt once per frame, after every LateUpdate that changed the marks.
class Skidmarks final : public Component {
 public:
  // Configured; read when the object wakes.
  int maxMarks = 1024;
  float markWidth = 0.35f;
  float minDistance = 0.1f;
  float groundOffset = 0.02f;

  // Lays a mark (see SkidMarkRing::Add) and returns the index that continues its strip.
  int AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex);
  void Clear();

  const SkidMarkRing& marks() const { return ring_; }
  // The mesh the marks are drawn with, shared with the MeshFilter.
  const MeshPtr& mesh() const { return mesh_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void RebuildMesh();

  SkidMarkRing ring_;
  MeshPtr mesh_ = std::make_shared<Mesh>();
  std::uint64_t builtRevision_ = 0;
};

}  // namespace hc::skidmarks
