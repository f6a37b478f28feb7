#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

class Checkpoint;

// The objectives of one level's content: lights its checkpoints one after another and counts its
// enemies down; the last one down completes the level or plays its end cut-scene.
class LevelHandler : public hc::Component {
 public:
  static hc::Ref<LevelHandler> ins;

  std::vector<hc::Ref<Checkpoint>> checkpoints;
  int currentCheckPointIndex = 0;
  // The enemies that must die; only how many there are counts.
  std::vector<hc::Ref<hc::GameObject>> EnemiesAICharacterController;
  int EnemieNumber = 0;
  hc::Event<> OnLevelEndEvent;

  void Awake() override;
  void Start() override;
  void CheckEnemyStatus();
  void ProcessNextCheckpoint();
  void DeActivateCheckPoint();
  void EndCutScene();
  // Whether every checkpoint of the course has been passed (true for a level without any).
  bool AllCheckpointsPassed() const { return currentCheckPointIndex >= static_cast<int>(checkpoints.size()); }
};

// A checkpoint volume; the lit one is the only one active.
class Checkpoint : public hc::Component {
 public:
  hc::Ref<LevelHandler> levelHandler;

  void Start() override;
  void Triggered();
};

// On each playable character: reacts to the tagged volumes and obstacles it touches.
class MissionControlPlayer : public hc::Component {
 public:
  void OnTriggerEnter(hc::Collider& other) override;
  void OnCollisionEnter(const hc::Collision& collision) override;

 private:
  const std::string CheckPointTag = "Checkpoint";
  const std::string EndPointTag = "Endpoint";
  const std::string CustomTriggerTag = "TrigTag";
  const std::string ColliderTag = "Collider";
  const std::string RewardTag = "Reward";
  const std::string CashPickUp = "cash";
};

// Puts the chosen character's copy into the end cut-scene.
class EndCutSceneManager : public hc::Component {
 public:
  static hc::Ref<EndCutSceneManager> Ins;
  std::vector<hc::Ref<hc::GameObject>> GangsterPlayer;

  void Awake() override;
  void Start() override;
};

// Marks a cut-scene player.
class TimeLinePlayers : public hc::Component {
 public:
  int playerNumber = 0;
};
