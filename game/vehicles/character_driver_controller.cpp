/*
 * Turns mouse clicks and typed letters into animator parameters and a heading, all in one pass
 * after each frame. The left button moves movementTargetPosition, while the right button sets
 * attackPos and halts the walk. wasAttacking remembers which of the two the character should face,
 * and the distance left to the movement target decides whether it idles.
 */
#include "game/vehicles/character_driver_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace {

constexpr float kClickReach = 500;
// How far ahead of the character the point it faces while acting lies.
constexpr float kAttackReach = 20;
constexpr float kLookAhead = 2;
constexpr float kArrivedDistance = 0.5f;

}  // namespace

void CharacterDriverController::Start() {
  animator = GetComponentInChildren<hc::Animator>();
  // Starting with its own position as the goal keeps the character idle until the first click.
  movementTargetPosition = transform()->position();
}

bool CharacterDriverController::RaycastFloor() {
  hc::Camera* camera = hc::Camera::main();
  if (!camera || !floorPlane) return false;
  auto* floor = floorPlane->GetComponent<hc::Collider>();
  if (!floor) return false;
  ray = camera->ScreenPointToRay(hc::Input::mousePosition());
  return floor->Raycast(ray, hit, kClickReach);
}

void CharacterDriverController::PlayTypedReaction() {
  const std::string& typed = hc::Input::inputString();
  // The whole text of the frame must match, so two letters typed within one frame trigger nothing.
  if (typed == "p") {
    animator->SetTrigger("Pain");
  } else if (typed == "a" || typed == "b" || typed == "c") {
    // Maps "a" to 1, "b" to 2 and "c" to 3.
    animator->SetInteger("Death", typed[0] - 'a' + 1);
  } else if (typed == "n") {
    animator->SetBool("NonCombat", true);
  }
}

void CharacterDriverController::LateUpdate() {
  const bool altHeld = hc::Input::GetKey(hc::KeyCode::LeftAlt);
  hc::Transform* self = transform();

  // The button is read as held, so dragging keeps moving the goal. Holding Alt blocks both mouse
  // actions.
  if (!altHeld && hc::Input::GetMouseButton(0) && RaycastFloor()) {
    movementTargetPosition = hit.point;
    wasAttacking = false;
  }

  if (animator) {
    PlayTypedReaction();
    animator->SetInteger("WeaponState", WeaponState);
  }

  // rightButtonDown allows one action per press. It is raised only when the floor was hit, so a
  // press that starts off the floor can still act once dragged onto it.
  if (!altHeld && hc::Input::GetMouseButton(1) && !rightButtonDown && RaycastFloor()) {
    const hc::Vec3 position = self->position();
    // Making the present position the goal stops any walk in progress.
    movementTargetPosition = position;
    // Levelled to the character's height, so it does not tilt toward the floor point.
    const hc::Vec3 level{hit.point.x, position.y, hit.point.z};
    attackPos = position + kAttackReach * hc::Normalized(level - position);
    if (animator) {
      animator->SetTrigger("Use");
      animator->SetBool("Idling", true);
    }
    rightButtonDown = true;
    wasAttacking = true;
  }
  if (hc::Input::GetMouseButtonUp(1)) rightButtonDown = false;

  const hc::Vec3 position = self->position();
  if (wasAttacking) {
    lookAtPos = attackPos;
  } else {
    lookAtPos = position + kLookAhead * hc::Normalized(movementTargetPosition - position);
    lookAtPos.y = position.y;
  }

  const hc::Quat toward = hc::LookRotation(lookAtPos - position);
  // The share is capped at 1, reached when a frame lasts 0.05 seconds at speed 20, so a slow frame
  // cannot turn past the goal.
  self->setRotation(hc::Slerp(self->rotation(), toward, std::min(hc::Time::deltaTime() * rotateSpeed, 1.0f)));

  if (animator) animator->SetBool("Idling", hc::Distance(position, movementTargetPosition) <= kArrivedDistance);
}
