#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

// A decorative beam along its object's forward axis: every frame it reaches to the first solid
// thing within `maxLength` (triggers are passed through), as a line of points a metre apart
// that jitter sideways by up to `noise`, with the end effect (the first particle system on its
// object or below) playing where it hits. It deals no damage.
class LaserBeam final : public hc::Component {
 public:
  // Configured.
  float laserWidth = 1;  // metres
  float noise = 1;       // metres
  float maxLength = 50;  // metres
  hc::Vec4 color{1, 0, 0, 1};

  int length() const { return length_; }

  void Start() override;
  void Update() override;

 private:
  void RenderLaser();
  void UpdateLength();

  hc::Ref<hc::LineRenderer> lineRenderer;
  hc::Ref<hc::Transform> myTransform;
  hc::Ref<hc::ParticleSystem> endEffect;
  hc::Ref<hc::Transform> endEffectTransform;
  int length_ = 0;
  std::vector<hc::Vec3> position;
  hc::Vec3 offset{0, 0, 0};
};
