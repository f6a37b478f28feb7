#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"

// A chase camera behind the horizontal direction of travel of the rigid body on its target's
// root: it widens its field of view and closes in with speed, and a ray cast keeps it in front
// of walls.
class CarCamera2 : public hc::Component {
 public:
  hc::Ref<hc::Transform> target;
  float height = 1;
  float positionDamping = 3;
  // Per second.
  float velocityDamping = 3;
  float distance = 4;
  hc::LayerMask ignoreLayers = hc::layers::kAll;

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  // The velocity of the body the camera follows, zero without one.
  hc::Vec3 TargetVelocity() const;

  hc::RaycastHit hit;
  hc::Vec3 prevVelocity{0, 0, 0};
  hc::LayerMask raycastLayers = hc::layers::kAll;
  hc::Vec3 currentVelocity{0, 0, 0};
  hc::Ref<hc::Camera> camera;
};
