#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy_projectiles.h"

class LevelHandler;

// The brain of a mission enemy. It idles and walks to random reachable points of the navigation
// mesh; once its detector reports the hero it chases him in a straight line and, within
// `AttackDistance`, fires volleys timed by its attack clips (which call OnAttack). It loses the
// hero when he has left the detector and is `LostSightDistance` away, stops fighting for good
// when he is dead, and reports its own death to the level's objectives. Its states: 0 idle,
// 1 walking, 3 engaging the hero.
class AICharacterController : public hc::Component {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kWalking = 1;
  static constexpr int kEngaging = 3;
  // Failed walk-target searches after which the enemy gives up and idles.
  static constexpr int kMaxFailedSearches = 10;
  // A walk ends this near its target.
  static constexpr float kArrivalDistance = 10;
  // A dead hovering enemy sinks this many metres per second...
  static constexpr float kSinkSpeed = 10;
  // ...and is removed this long after touching down, unless the removal at death comes first.
  static constexpr float kRemoveAfterTouchdown = 2.5f;
  static constexpr float kRemoveAfterDeath = 2;

  bool moveFreely = false;
  bool StayIdle = false;
  bool Aggressive = false;
  float walkTime = 4;
  float idleTime = 2;
  float MoveRadius = 75;
  float DetectRange = 50;
  float LostSightDistance = 75;
  float AgentOffset = 0;
  float AttackDistance = 0;
  float walkSpeed = 0;
  float runSpeed = 0;
  hc::AudioClip* DeathSoundClip = nullptr;
  hc::AudioClip* HurtSound = nullptr;
  std::vector<hc::AudioClip*> RoboSounds;
  std::vector<EnemyProjectiles> Attacks;
  bool isEnemyDetected = false;
  bool leftCollider = false;
  bool FreezeAll = false;
  bool isDead = false;
  hc::Ref<LevelHandler> _levelHandler;

  void FreezeState(bool state);
  void PassTransform(hc::Transform* playerTransform);
  void ExitCollider(hc::Transform* playerTransform);
  void OnAttack(int x);
  hc::Vec3 RandomNavmeshLocation();
  void HurtEnemy();
  void Kill_Enemy();

  void Start() override;
  void Update() override;

  int state() const { return state_; }
  float countdown() const { return c_time_; }
  int failedSearches() const { return static_cast<int>(tempStoppingDist_); }
  bool playerDied() const { return PlayerDied_; }
  bool attacking() const { return isAttacking_; }
  bool following() const { return isFollowing_; }
  bool walking() const { return startMove_; }
  hc::Transform* player() const { return Player_.get(); }
  hc::Vec3 destination() const { return destPos_; }
  // Volleys fired so far, and the game time of the last one (-1 before the first).
  int volleys() const { return volleys_; }
  float lastVolleyTime() const { return lastVolleyTime_; }
  // Game time since the last volley, or since the clock's start before the first.
  float sinceLastVolley() const;

 private:
  void ChangeState(int x);
  void GoIdle();
  void StartWalkingFreely();
  void StartFollowingPlayer();
  void PrepareToAttack(int x);
  void CanAttackAgain(int x);
  bool IsDestinationReachable(const hc::Vec3& target) const;
  void SetAnimBools(bool follow, bool walk, bool idle);
  void StopAgent(float speed);
  void PlayOnce(hc::AudioClip* clip);
  bool HasAttack(int x) const { return x >= 0 && x < static_cast<int>(Attacks.size()); }
  // Turns to face the hero; with `headingOnly`, about the vertical axis alone.
  void FacePlayer(bool headingOnly);
  // Points every spawn point of attack x at the middle of the hero's body (his first mesh).
  void AimSpawnPoints(int x);

  hc::Vec3 destPos_{0, 0, 0};
  hc::Ref<hc::NavMeshAgent> agent_;
  hc::Ref<hc::Animator> anim_;
  hc::Ref<hc::AudioSource> AS_;
  int state_ = kIdle;
  float tempStoppingDist_ = 0;
  float c_time_ = 0;
  bool startMove_ = false;
  bool isAttacking_ = false;
  bool PlayerDied_ = false;
  hc::Ref<hc::Transform> Player_;
  bool isFollowing_ = false;
  bool sinkRemovalScheduled_ = false;
  int volleys_ = 0;
  float lastVolleyTime_ = -1;
};
