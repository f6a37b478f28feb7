/*
 * Turns mouse clicks into a target position, a look-at point and the `stop` flag, which LateUpdate
 * reads in the same frame to choose between Walk and Arrive. A click on a car also sets
 * `targetCar`, `entryPoint` and `usingCar`, and these make Arrive hand over to GetIn instead of
 * just standing. From then on `insideVehicle` suspends movement until the get-out state behaviour
 * clears it.
 */
#include "game/vehicles/physics_character_controller.h"

#include <algorithm>

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace {

constexpr float kClickReach = 500;
constexpr float kLookAhead = 2;
// A right click this close to the chosen spot puts the character on it at once.
constexpr float kSnapDistance = 0.5f;
constexpr float kArrivedDistance = 1;
// Where the character would walk after getting in: a step past the spot, so it stands still.
constexpr float kSeatedStep = 0.08f;

}  // namespace

// Points into the car's own vector, so fetch it anew rather than keep it while entry points may be
// added or removed.
EntryPoint* PhysicsCharacterController::CurrentEntryPoint() const {
  if (!targetCar || entryPoint < 0 || entryPoint >= static_cast<int>(targetCar->entryPoints.size())) return nullptr;
  return &targetCar->entryPoints[static_cast<std::size_t>(entryPoint)];
}

void PhysicsCharacterController::Start() {
  physicsController = GetComponent<hc::CharacterController>();
  animator = GetComponentInChildren<hc::Animator>();
  movementTargetPosition = transform()->position();
  lookAtPos = transform()->position() + transform()->forward();
  cars.clear();
  for (CarModelControl* car : hc::FindObjectsOfType<CarModelControl>()) cars.emplace_back(car);
}

void PhysicsCharacterController::LateUpdate() {
  const bool altHeld = hc::Input::GetKey(hc::KeyCode::LeftAlt);
  if (!altHeld && hc::Input::GetMouseButton(0)) LeftClick();
  // The left button acts on every frame it is held, but the right one is latched so that one press
  // chooses a car or starts getting out only once.
  if (!altHeld && hc::Input::GetMouseButton(1) && !rightButtonDown) {
    RightClick();
    rightButtonDown = true;
  }
  // Checked regardless of Alt, so releasing the button with Alt down still clears the latch.
  if (hc::Input::GetMouseButtonUp(1)) rightButtonDown = false;
  // Comes after the clicks because a right click is also how a seated character gets out.
  if (insideVehicle) return;

  if (hc::Distance(transform()->position(), movementTargetPosition) > kArrivedDistance && !stop) {
    Walk();
  } else {
    Arrive();
  }
  if (physicsController) physicsController->Move({0, -gravity * hc::Time::deltaTime(), 0});
}

void PhysicsCharacterController::LeftClick() {
  hc::Camera* camera = hc::Camera::main();
  if (!camera) return;
  ray = camera->ScreenPointToRay(hc::Input::mousePosition());
  if (!hc::Physics::Raycast(ray, hit, kClickReach)) return;
  movementTargetPosition = hit.point;
  // The look-at point lies 2 units beyond the hit, so there is still a direction to face on
  // arrival: from (0,0,0), a click at (0,0,10) gives (0,0,12).
  lookAtPos = hit.point + kLookAhead * hc::Normalized(hit.point - transform()->position());
  stop = false;
}

void PhysicsCharacterController::RightClick() {
  if (insideVehicle) {
    if (animator) animator->SetBool("GetIn", false);
    EntryPoint* place = CurrentEntryPoint();
    // A door without an animator is started later, by GetOutVehicle when its state begins.
    if (place && place->hasDoor && place->animator) place->animator->SetBool("GetIn", false);
    return;
  }
  hc::Camera* camera = hc::Camera::main();
  if (!camera) return;
  ray = camera->ScreenPointToRay(hc::Input::mousePosition());
  // Every car the ray passes through is tried in turn: the last one hit wins.
  for (const hc::Ref<CarModelControl>& car : cars) {
    // Cars with no entry points are skipped here because ChooseEntryPoint reads index 0 unchecked.
    if (!car || !car->collider || car->entryPoints.empty()) continue;
    if (car->collider->Raycast(ray, hit, kClickReach)) ChooseEntryPoint(*car);
  }
}

void PhysicsCharacterController::ChooseEntryPoint(CarModelControl& car) {
  targetCar = &car;
  entryPoint = 0;
  const hc::Vec3 position = transform()->position();
  auto spotOf = [&](int index) { return car.entryPoints[static_cast<std::size_t>(index)].entryPoint.get(); };
  // Unset spots are passed over and a tie keeps the earlier index: distances 4, 2, 2 choose index
  // 1.
  for (int k = 0; k < static_cast<int>(car.entryPoints.size()); ++k) {
    hc::Transform* candidate = spotOf(k);
    hc::Transform* chosen = spotOf(entryPoint);
    if (!candidate || candidate == chosen) continue;
    if (!chosen || hc::Distance(position, candidate->position()) < hc::Distance(position, chosen->position())) entryPoint = k;
  }
  hc::Transform* spot = spotOf(entryPoint);
  if (!spot) return;
  const hc::Vec3 spotPosition = spot->position();
  if (hc::Distance(position, spotPosition) <= kSnapDistance) {
    transform()->SetPositionAndRotation(spotPosition, spot->rotation());
    // With the target on the character itself, LateUpdate goes straight to Arrive and gets in this
    // same frame.
    movementTargetPosition = spotPosition;
    lookAtPos = spotPosition + spot->forward();
    stop = true;
  } else {
    movementTargetPosition = spotPosition;
    lookAtPos = spotPosition + kLookAhead * hc::Normalized(spotPosition - position);
    stop = false;
  }
  usingCar = true;
}

void PhysicsCharacterController::Walk() {
  if (animator) animator->SetBool("Idling", false);
  hc::Transform* self = transform();
  const hc::Vec3 position = self->position();
  // Levelling the look-at point with the character keeps the turn about the vertical axis, without
  // tilting.
  lookAtPos.y = position.y;
  const hc::Quat toward = hc::LookRotation(lookAtPos - position);
  // At the default speed of 50, a 0.01 s frame covers half the remaining turn; from 0.02 s on, the
  // cap of 1 completes it.
  self->setRotation(hc::Slerp(self->rotation(), toward, std::min(hc::Time::deltaTime() * rotateSpeed, 1.0f)));
}

void PhysicsCharacterController::Arrive() {
  if (animator) animator->SetBool("Idling", true);
  stop = true;
  // Arrive runs on every standing frame, so `usingCar` is what tells reaching a car from merely
  // standing.
  EntryPoint* place = usingCar ? CurrentEntryPoint() : nullptr;
  if (place && place->entryPoint) {
    GetIn(*place);
    return;
  }
  lookAtPos = transform()->position() + transform()->forward();
  transform()->LookAt(lookAtPos);
  movementTargetPosition = transform()->position();
}

void PhysicsCharacterController::GetIn(EntryPoint& place) {
  hc::Transform* self = transform();
  hc::Transform* spot = place.entryPoint.get();
  self->setPosition(spot->position());
  // The capsule stays disabled for the whole ride; GetOutVehicle enables it again when its state
  // ends.
  if (physicsController) physicsController->setEnabled(false);
  lookAtPos = spot->position() + spot->forward();
  lookAtPos.y = self->position().y;
  self->LookAt(lookAtPos);
  movementTargetPosition = self->position() + kSeatedStep * spot->forward();
  self->setPosition(spot->position());
  self->SetParent(targetCar->transform());
  // Cleared so that a later Arrive does not get in a second time.
  usingCar = false;
  insideVehicle = true;
  if (animator) {
    animator->SetInteger("VehicleType", targetCar->vehicleType);
    animator->SetBool("GetIn", true);
    animator->SetFloat("SeatHeight", place.seatHeight);
    animator->SetBool("Left", place.leftSide);
  }
  if (place.hasDoor) {
    if (place.animator) {
      place.animator->SetBool("GetIn", true);
    } else {
      // Without an animator the door follows its enter curve, which needs both the flag and the
      // start time.
      place.enter = true;
      place.startTime = hc::Time::time();
    }
  }
  // A passenger's place leaves `hasDriver` as it was.
  if (place.driver && targetCar->carMotor) targetCar->carMotor->hasDriver = true;
  if (animator) animator->SetBool("Driver", place.driver);
}
