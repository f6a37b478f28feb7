/*
 * Carries a level from its objectives to its finish. A trigger entered by the player lights the
 * next checkpoint, or, once the course is done, ends the level through GameHandler; killing the
 * last enemy is the other way to end it. Both routes hide the control, HUD and waypoint canvases
 * and activate the level's end timeline if it has one, and otherwise call LevelUP straight away.
 * LevelHandler and EndCutSceneManager publish themselves in Awake, and Checkpoint::Start reads
 * LevelHandler::ins, so that Awake has to run first.
 */
#include "game/mission/objectives.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/core/global_prefs.h"
#include "game/frontend/sound_manager.h"
#include "game/mission/game_handler.h"
#include "kits/tween/tweens.h"

hc::Ref<LevelHandler> LevelHandler::ins;
hc::Ref<EndCutSceneManager> EndCutSceneManager::Ins;

namespace {
constexpr float kEndCutSceneDelay = 2;

void Disable(const hc::Ref<hc::Canvas>& canvas) {
  if (canvas) canvas->setEnabled(false);
}

// The end point of a checkpoint course counts only once every ring has been passed.
bool CourseFinished(GameHandler& handler) {
  // With no current level, or a level object without a LevelHandler, there is no course to finish,
  // so the end point counts at once.
  if (!handler.currentLevel) return true;
  const LevelHandler* course = handler.currentLevel->GetComponent<LevelHandler>();
  return !course || course->AllCheckpointsPassed();
}

void StopCameraAudio(GameHandler& handler) {
  if (!handler.VThirdPersonCamera) return;
  if (auto* source = handler.VThirdPersonCamera->GetComponent<hc::AudioSource>()) source->Stop();
}
}  // namespace

void LevelHandler::Awake() { ins = this; }

void LevelHandler::Start() { DeActivateCheckPoint(); }

void LevelHandler::DeActivateCheckPoint() {
  // Starts at 1 so that checkpoint 0 stays lit, matching currentCheckPointIndex, which begins at
  // 0.
  for (std::size_t i = 1; i < checkpoints.size(); ++i)
    if (checkpoints[i]) checkpoints[i]->gameObject()->SetActive(false);
}

void LevelHandler::ProcessNextCheckpoint() {
  // The index also counts the checkpoints passed. With three of them it goes 0, 1, 2, 3; at 3
  // nothing is left to light and AllCheckpointsPassed turns true, so it must move on even after
  // the last one.
  ++currentCheckPointIndex;
  if (currentCheckPointIndex < static_cast<int>(checkpoints.size()) && checkpoints[currentCheckPointIndex])
    checkpoints[currentCheckPointIndex]->gameObject()->SetActive(true);
}

// Has to be called once per enemy killed, since it counts calls and does not look at the enemies
// themselves.
void LevelHandler::CheckEnemyStatus() {
  ++EnemieNumber;
  // Testing for equality lets the level end once: with four enemies only the fourth call gets past
  // this line, and a fifth does nothing. With an empty list the first call already makes the count
  // 1, so kills never end such a level.
  if (EnemieNumber != static_cast<int>(EnemiesAICharacterController.size())) return;
  GameHandler* handler = GameHandler::ins.get();
  if (!handler) return;
  GameHandler::Levels* level = handler->CurrentLevelRecord();
  if (level && level->TimeLineLevelEnd) {
    // The method is named by a string, so renaming EndCutScene means changing it here too.
    Invoke("EndCutScene", kEndCutSceneDelay);
  } else {
    handler->LevelUP(1);
  }
}

// Runs after the delay, so it fetches the handler and level record again instead of relying on
// what CheckEnemyStatus saw. OnLevelEndEvent fires last, when the canvases are already off and the
// timeline is active.
void LevelHandler::EndCutScene() {
  GameHandler* handler = GameHandler::ins.get();
  if (!handler) return;
  Disable(handler->MainControls);
  Disable(handler->GUICanvas);
  Disable(handler->WaypointCanvas);
  if (GameHandler::Levels* level = handler->CurrentLevelRecord(); level && level->TimeLineLevelEnd)
    level->TimeLineLevelEnd->SetActive(true);
  if (handler->VThirdPersonCamera) {
    if (auto* source = handler->VThirdPersonCamera->GetComponent<hc::AudioSource>()) source->setEnabled(false);
  }
  OnLevelEndEvent.Invoke();
}

void Checkpoint::Start() { levelHandler = LevelHandler::ins; }

void Checkpoint::Triggered() {
  // Goes dark before the next one is lit, so two checkpoints of the course are not active
  // together.
  gameObject()->SetActive(false);
  if (levelHandler) levelHandler->ProcessNextCheckpoint();
}

void MissionControlPlayer::OnTriggerEnter(hc::Collider& other) {
  GameHandler* handler = GameHandler::ins.get();
  hc::GameObject* volume = other.gameObject();
  if (volume->CompareTag(CheckPointTag)) {
    if (auto* checkpoint = volume->GetComponent<Checkpoint>()) checkpoint->Triggered();
    SoundManager::Ins()->PlaySoundFX("Checkpoint");
  }
  // CourseFinished makes an end point reached too early do nothing; the player can come back to it
  // after the last checkpoint.
  if (volume->CompareTag(EndPointTag) && handler && CourseFinished(*handler)) {
    GameHandler::Levels* level = handler->CurrentLevelRecord();
    if (level && level->TimeLineLevelEnd) {
      Disable(handler->WaypointCanvas);
      Disable(handler->MainControls);
      Disable(handler->GUICanvas);
      if (handler->vehicleControls) handler->vehicleControls->GetOutVehicle();
      StopCameraAudio(*handler);
      // The callback keeps its own reference to the timeline object, not the level pointer, and
      // tests it again when the delay is over. The delay ignores the time scale, so slowed or
      // stopped game time does not hold the cut-scene back.
      hc::Ref<hc::GameObject> cutScene = level->TimeLineLevelEnd;
      hc::tween::DelayedCall(handler, kEndCutSceneDelay, [cutScene] {
        if (cutScene) cutScene->SetActive(true);
      }).setIgnoreTimeScale(true);
    } else {
      handler->LevelUP(0);
      StopCameraAudio(*handler);
    }
  }
  if (volume->CompareTag(RewardTag) && handler && handler->RewardPnl) {
    handler->RewardPnl->gameObject()->SetActive(true);
  }
  if (volume->CompareTag(CashPickUp)) volume->SetActive(false);
  if (volume->CompareTag(CustomTriggerTag) && handler) {
    GameHandler::Levels* level = handler->CurrentLevelRecord();
    if (level && level->hasTriggerEvent) level->EventCustomTrigger.Invoke();
  }
}

void MissionControlPlayer::OnCollisionEnter(const hc::Collision& collision) {
  GameHandler* handler = GameHandler::ins.get();
  hc::GameObject* other = collision.gameObject();
  if (handler && other && other->CompareTag(ColliderTag)) handler->FailBecause("You touched a deadly obstacle.", 0);
}

void EndCutSceneManager::Awake() { Ins = this; }

void EndCutSceneManager::Start() {
  // An index outside the list, or an empty slot, activates no character.
  int index = GlobalPrefs::SelectedCar();
  if (index >= 0 && index < static_cast<int>(GangsterPlayer.size()) && GangsterPlayer[index])
    GangsterPlayer[index]->SetActive(true);
}
