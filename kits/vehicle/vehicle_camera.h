#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"

namespace hc::vehicle {

// The camera on the vehicle the player drives. In the chase view it sits `distance` metres
// behind a pivot `height` metres above the target, pitched down by `Angle` degrees and turning
// after the target's heading; switching views steps through the vehicle's fixed view points and
// back to the chase. A building (anything on `collisionMask` that is not the vehicle) between
// the pivot and the camera pulls the camera in front of it.
class VehicleCamera final : public Component {
 public:
  // Configured, and set by vehicle entry from the vehicle's view settings.
  Ref<Transform> target;
  std::vector<Ref<Transform>> cameraViews;
  float distance = 5;
  float height = 1;
  float Angle = 20;
  float rotationDamping = 3;  // per second
  LayerMask collisionMask = layers::kDefaultRaycast;
  float clipMargin = 0.3f;

  // -1 is the chase view, else an index into cameraViews.
  int currentView() const { return view_; }
  // Next view point, and after the last one back to the chase view (also the C key).
  void SwitchView();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Chase(const Transform& t, bool snap);

  int view_ = -1;
  float yaw_ = 0;
  bool placed_ = false;
};

}  // namespace hc::vehicle
