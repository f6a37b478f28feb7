/*
 * Samples both axes and the Space key anew on each call, leaving the brake at its default.
 */
#include "kits/vehicle/player_drive_input.h"

#include "engine/input/input.h"

namespace hc::vehicle {

DriveInput ReadPlayerDriveInput() {
  DriveInput in;
  in.throttle = Input::GetAxis("Vertical");
  in.steer = Input::GetAxis("Horizontal");
  in.handBrake = Input::GetKey(KeyCode::Space);
  return in;
}

}  // namespace hc::vehicle
