#pragma once

#include "engine/core/component.h"

namespace hc::character {

// Turns the character's head toward where the camera looks (or the lock-on target) through the
// animator's look-at, fading out when that lies more than maxAngle from the way the character
// faces.
class HeadTrack : public Component {
 public:
  float lookWeight = 1;
  float maxAngle = 80;  // degrees
  // Rate per second at which the weight follows.
  float smooth = 8;
  // How far ahead of the camera the head looks.
  float lookDistance = 10;

  float currentWeight() const { return weight_; }

  void OnAnimatorIK(int layerIndex) override;
  void OnDisable() override;

 private:
  float weight_ = 0;
};

}  // namespace hc::character
