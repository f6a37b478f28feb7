/*
 * Sets on state entry the flag that makes the character's LateUpdate skip walking and gravity.
 */
#include "game/vehicles/inside_vehicle.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

void InsideVehicle::OnStateEnter(hc::Animator& animator, const hc::AnimatorStateInfo&, int) {
  character = animator.GetComponent<PhysicsCharacterController>();
  if (character) character->insideVehicle = true;
}
