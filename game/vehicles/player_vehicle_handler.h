#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

// On each playable hero: where a mission places the hero's car and motorbike before handing them
// over.
class PlayerVehicleHandler : public hc::Component {
 public:
  hc::Ref<hc::Transform> carPos;
  hc::Ref<hc::Transform> bikePos;
};
