#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/view_frustum.h"
#include "engine/render/view_volume.h"

namespace hc {

// One camera's view taken for visibility tests: its culling mask, and for each layer a frustum
// cut at that layer's draw distance, each made on first use. Later moves of the camera do not
// change it.
class CameraView {
 public:
  explicit CameraView(const Camera& camera);
  // The same, with the width-to-height ratio of the viewport it is drawn into.
  CameraView(const Camera& camera, float aspect);

  // Whether bounds on the layer are drawn: layer in the mask and the bounds inside the view up
  // to the layer's draw distance.
  bool Sees(const Bounds& bounds, int layer) const;
  // The view out to the farthest draw distance of any layer: nothing outside it is seen.
  const ViewFrustum& reach() const { return reach_; }
  const ViewVolume& volume() const { return volume_; }

 private:
  ViewVolume volume_;
  std::uint32_t mask_;
  bool empty_;
  std::array<float, Camera::kLayerCount> distance_{};
  ViewFrustum reach_;
  mutable std::array<std::optional<ViewFrustum>, Camera::kLayerCount> layers_;
};

}  // namespace hc
