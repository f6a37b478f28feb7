/*
 * Each Update with both references set picks the camera target afresh; the car needs insideVehicle
 * and a targetCar.
 */
#include "game/vehicles/player_tracker.h"

#include "engine/core/game_object.h"

void PlayerTracker::Update() {
  if (!camTarget || !playerController) return;
  if (playerController->insideVehicle && playerController->targetCar) {
    camTarget->target = playerController->targetCar->transform();
  } else {
    camTarget->target = playerController->transform();
  }
}
