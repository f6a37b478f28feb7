/*
 * Keeps one static driving flag for all instances and a per-instance timer that makes GetInVehicle
 * ignore calls until it has run down.
 */
#include "kits/vehicle/control_object.h"

#include <algorithm>

#include "engine/core/time.h"

namespace hc::vehicle {

bool ControlObject::driving = false;

// The static flag outlives any component, so it is cleared for each new one.
void ControlObject::Awake() { driving = false; }

void ControlObject::GetInVehicle() {
  if (timer_ > 0) return;
  driving = true;
  timer_ = drivingTime;
}

void ControlObject::GetOutVehicle() { driving = false; }

void ControlObject::Update() { timer_ = std::max(0.0f, timer_ - Time::deltaTime()); }

}  // namespace hc::vehicle
