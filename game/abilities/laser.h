#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/line_renderer.h"

// An aimed beam: once `fireRate` seconds have passed since it started, the end of its line
// (point 1) follows, every frame, the first thing on `whatsisHitable` under the on-screen
// `cursor` as seen from the camera on `camera`. The start (point 0) stays where the scene put
// it. It deals no damage.
class Laser final : public hc::Component {
 public:
  // Configured.
  hc::Ref<hc::LineRenderer> LineRenderer;
  // Its position is read as a screen point, in pixels.
  hc::Ref<hc::Transform> cursor;
  hc::Ref<hc::Transform> camera;
  float laserRange = 100;
  hc::LayerMask whatsisHitable = hc::layers::kDefaultRaycast;
  float fireRate = 0.2f;
  float laserDuration = 0.05f;

  float fireTimer() const { return fireTimer_; }

  void Start() override;
  void Update() override;

 private:
  float fireTimer_ = 0;
  hc::RaycastHit hit;
};
