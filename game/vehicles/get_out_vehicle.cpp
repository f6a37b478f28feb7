/*
 * Entering the state starts the exit swing of the door; leaving it undoes what the character's
 * GetIn set up.
 */
#include "game/vehicles/get_out_vehicle.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

void GetOutVehicle::OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo&, int) {
  character = animator.GetComponent<PhysicsCharacterController>();
  if (!character) return;
  if (EntryPoint* place = character->CurrentEntryPoint()) {
    // The door's curves are read by the seconds since this moment, so it is stamped afresh for
    // each swing.
    place->startTime = hc::Time::time();
    place->exit = true;
  }
}

void GetOutVehicle::OnStateExit(hc::Animator&, const hc::AnimatorStateInfo&, int) {
  if (!character) return;
  if (character->physicsController) character->physicsController->setEnabled(true);
  character->insideVehicle = false;
  // Ends the parenting made in GetIn, so the car no longer carries the character along.
  character->transform()->SetParent(nullptr);
  if (character->targetCar && character->targetCar->carMotor) {
    character->targetCar->carMotor->parked = true;
    character->targetCar->carMotor->hasDriver = false;
  }
}
