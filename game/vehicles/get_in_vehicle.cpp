/*
 * Entering the state snaps the character to its chosen entry point, or leaves it in place when
 * there is none.
 */
#include "game/vehicles/get_in_vehicle.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

void GetInVehicle::OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo&, int) {
  character = animator.GetComponent<PhysicsCharacterController>();
  if (character) {
    if (EntryPoint* place = character->CurrentEntryPoint(); place && place->entryPoint)
      character->transform()->SetPositionAndRotation(place->entryPoint->position(), place->entryPoint->rotation());
  }
  animator.SetBool("GetIn", true);
}

void GetInVehicle::OnStateUpdate(hc::Animator& animator, const hc::AnimatorStateInfo&, int) {
  // Written every update, so a right click that clears it during this state is overridden.
  animator.SetBool("GetIn", true);
}
