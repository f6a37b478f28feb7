// The mission controller's hand-over of the hero to a mission vehicle and its end cut-scene.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "game/mission/game_handler.h"
#include "game/vehicles/player_vehicle_handler.h"
#include "kits/vehicle/control_object.h"

namespace {
// The hero's animator state while the mission vehicle is brought to him, and how long before
// the vehicle kit is told he gets in.
constexpr const char* kGetInVehicleState = "GetInVehicle";
constexpr float kSittingDelay = 0.5f;
}  // namespace

// Returns null when playerId lies outside the player list or the slot is empty, so callers must
// test the result.
hc::GameObject* GameHandler::SelectedCharacter() const {
  return playerId >= 0 && playerId < static_cast<int>(player.size()) ? player[playerId].player.get() : nullptr;
}

// The member pointer picks which mark on the hero's PlayerVehicleHandler the vehicle is placed at;
// car and bike otherwise share HandOver.
void GameHandler::SwitchPlayerToCar() { HandOver(playerCars, &PlayerVehicleHandler::carPos); }

void GameHandler::SwitchPlayerToBike() { HandOver(playerBikes, &PlayerVehicleHandler::bikePos); }

void GameHandler::HandOver(const hc::Ref<hc::GameObject>& vehicle, hc::Ref<hc::Transform> PlayerVehicleHandler::*mark) {
  hc::GameObject* hero = SelectedCharacter();
  PlayerVehicleHandler* marks = hero ? hero->GetComponent<PlayerVehicleHandler>() : nullptr;
  // Everything is checked before anything changes: without a vehicle, a hero with marks or the
  // chosen mark, the vehicle stays where it is and no sequence starts.
  if (!vehicle || !marks || !(marks->*mark)) return;
  const hc::Transform& at = *(marks->*mark);
  // Placed and turned first, activated afterwards, so the vehicle is never active at its old spot
  // during the hand-over.
  vehicle->transform()->setPosition(at.position());
  vehicle->transform()->setRotation(at.rotation());
  vehicle->SetActive(true);
  StartSitting(kSittingDelay);
}

void GameHandler::StartSitting(float t) { StartSequence(Sitting(t)); }

// Plays the hero's animation, waits t seconds, then tells the vehicle kit to let him in. A missing
// hero or animator skips only the animation.
hc::Sequence GameHandler::Sitting(float t) {
  if (hc::GameObject* hero = SelectedCharacter()) {
    if (auto* animator = hero->GetComponent<hc::Animator>()) animator->Play(kGetInVehicleState);
  }
  co_await hc::Wait(t);
  // Looked up after the wait, so no pointer to the controls is held across it.
  if (auto* controls = hc::FindObjectOfType<hc::vehicle::ControlObject>()) controls->GetInVehicle();
}

// Works like LevelHandler::EndCutScene but raises no level-end event.
void GameHandler::EndCutScene() {
  for (const hc::Ref<hc::Canvas>& canvas : {MainControls, GUICanvas, WaypointCanvas})
    if (canvas) canvas->setEnabled(false);
  if (Levels* level = CurrentLevelRecord(); level && level->TimeLineLevelEnd) level->TimeLineLevelEnd->SetActive(true);
  if (VThirdPersonCamera) {
    if (auto* source = VThirdPersonCamera->GetComponent<hc::AudioSource>()) source->setEnabled(false);
  }
}
