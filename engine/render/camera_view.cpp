/*
 * Copies a camera's volume, mask and layer distances once, then answers visibility tests from that
 * copy. Sees rejects by viewport, layer and mask before it pays for a frustum test.
 */
#include "engine/render/camera_view.h"

namespace hc {

namespace {

// No layer is drawn beyond the far plane, so the full view is the reach.
ViewVolume Reaching(const Camera& camera, float aspect) {
  ViewVolume v = camera.Volume();
  v.aspect = aspect;
  return v;
}

}  // namespace

CameraView::CameraView(const Camera& camera) : CameraView(camera, camera.aspect()) {}

CameraView::CameraView(const Camera& camera, float aspect)
    : volume_(Reaching(camera, aspect)),
      mask_(camera.cullingMask),
      empty_(camera.rect.z <= 0 || camera.rect.w <= 0),
      reach_(volume_) {
  for (int layer = 0; layer < Camera::kLayerCount; ++layer)
    distance_[static_cast<std::size_t>(layer)] = camera.DrawDistance(layer);
}

bool CameraView::Sees(const Bounds& bounds, int layer) const {
  // The range check must precede the shift and the array index, as both need a layer of 0..31.
  if (empty_ || layer < 0 || layer >= Camera::kLayerCount || !(mask_ & (1u << layer))) return false;
  auto& frustum = layers_[static_cast<std::size_t>(layer)];
  // Built on the first test of this layer and reused afterwards.
  if (!frustum) {
    ViewVolume v = volume_;
    v.farClip = distance_[static_cast<std::size_t>(layer)];
    frustum.emplace(v);
  }
  return frustum->Intersects(bounds);
}

}  // namespace hc
