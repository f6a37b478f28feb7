#pragma once

#include "kits/vehicle/wheeled_vehicle.h"

namespace hc::vehicle {

// The player's driving from the keyboard or a game controller: "Vertical" is throttle and
// reverse (W/S, the arrows or the left stick), "Horizontal" steers, Space (the controller's A
// button) pulls the hand brake.
DriveInput ReadPlayerDriveInput();

}  // namespace hc::vehicle
