/*
 * Runs an enemy as a small state machine stepped by Update, with one countdown, c_time_, shared by
 * idling, walking and attack delays. PassTransform starts a chase and ExitCollider notes that the
 * hero has left; Update then moves the enemy, begins attacks and decides when to forget him. An
 * attack goes from PrepareToAttack to OnAttack, which fires the volley and restarts the countdown
 * through CanAttackAgain. Kill_Enemy freezes the enemy for the rest of its time, leaving Update to
 * sink a hovering body.
 */
#include "game/enemies/ai_character_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_areas.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/enemies/enemy_detector.h"
#include "game/mission/game_handler.h"
#include "game/mission/objectives.h"
#include "game/util/destroy_game_object.h"
#include "kits/character/health_controller.h"

namespace {
constexpr int kWalkableMask = 1 << hc::nav_area::kWalkable;

// Draws points in the cube from -1 to 1 and throws away those outside the sphere, which keeps the
// result evenly spread. About 52 percent of the draws pass, so the loop ends quickly.
hc::Vec3 RandomInsideUnitSphere() {
  for (;;) {
    const hc::Vec3 p{hc::Random::Range(-1.0f, 1.0f), hc::Random::Range(-1.0f, 1.0f), hc::Random::Range(-1.0f, 1.0f)};
    if (hc::Magnitude(p) <= 1) return p;
  }
}
}  // namespace

void AICharacterController::Start() {
  agent_ = GetComponent<hc::NavMeshAgent>();
  anim_ = GetComponent<hc::Animator>();
  AS_ = GetComponent<hc::AudioSource>();
  if (GameHandler* handler = GameHandler::ins.get()) {
    // A level number outside the list leaves _levelHandler as it is; when that is null, Kill_Enemy
    // skips its report.
    const int n = handler->levelNo;
    if (n >= 0 && n < static_cast<int>(handler->levels.size()) && handler->levels[n].levelPrefab)
      _levelHandler = handler->levels[n].levelPrefab->GetComponent<LevelHandler>();
  }
  if (agent_ && AgentOffset > 0 && agent_->baseOffset != AgentOffset) agent_->baseOffset = AgentOffset;
  ChangeState(kIdle);
}

void AICharacterController::Update() {
  const float dt = hc::Time::deltaTime();
  // Freezing holds the countdown as well, so an idle or walk with time left does not run out
  // meanwhile.
  if (c_time_ > 0 && !FreezeAll) c_time_ -= dt;

  // This stands ahead of the freeze check below because Kill_Enemy sets FreezeAll. An offset of 5
  // takes half a second to sink.
  if (isDead && agent_ && agent_->baseOffset > 0) {
    agent_->baseOffset -= kSinkSpeed * dt;
    if (agent_->baseOffset <= 0 && !sinkRemovalScheduled_) {
      sinkRemovalScheduled_ = true;
      hc::Destroy(gameObject(), kRemoveAfterTouchdown);
    }
  }

  // Engaging appears in neither branch, so a spent countdown cannot pull the enemy out of a chase.
  if (!StayIdle) {
    if (state_ == kWalking && c_time_ <= 0) {
      ChangeState(kIdle);
    } else if (state_ == kIdle && c_time_ <= 0) {
      ChangeState(kWalking);
    }
  }

  // The arrival check lies below this line too, so an enemy that is not aggressive ends its walks
  // by the countdown alone.
  if (FreezeAll || PlayerDied_ || !Aggressive) return;

  if (agent_ && !agent_->isStopped() && agent_->speed > 0 && startMove_ && !isEnemyDetected &&
      agent_->remainingDistance() <= kArrivalDistance) {
    startMove_ = false;
    ChangeState(kIdle);
  }

  if (Player_ && isEnemyDetected && state_ == kEngaging) {
    const float d = hc::Distance(transform()->position(), Player_->position());
    if (d <= AttackDistance && !isAttacking_) {
      isAttacking_ = true;
      PrepareToAttack(hc::Random::Range(0, static_cast<int>(Attacks.size())));
    } else if (d > AttackDistance && !isAttacking_ && !isFollowing_) {
      StartFollowingPlayer();
    } else {
      FacePlayer(true);
      // The step follows the enemy's own forward axis, which FacePlayer has just turned to the
      // hero: a runSpeed of 6 over a 0.02 s frame moves it 0.12.
      if (isFollowing_) transform()->Translate(hc::Vec3{0, 0, runSpeed * dt}, hc::Transform::Space::Self);
    }
  }

  // The countdown starts at attackDelay when the attack begins, and a volley sets it again. With a
  // delay of 2 seconds and a volley after 0.5, the next attack can begin at about 2.5 seconds.
  if (isAttacking_ && isEnemyDetected && c_time_ <= 0) isAttacking_ = false;

  // Leaving the detector is not enough while the hero is still near. With the defaults he leaves
  // it at about 50 and is forgotten at 75, and this gap keeps the enemy from flickering between
  // chase and idle at the edge.
  if (leftCollider && Player_ && isEnemyDetected &&
      hc::Distance(transform()->position(), Player_->position()) >= LostSightDistance) {
    isEnemyDetected = false;
    leftCollider = false;
    ChangeState(kIdle);
  }
}

// Clears the animator flags first so that the state entered sets just its own. Asking for a walk
// does not yet change state_: StartWalkingFreely does that once it has a reachable target, and
// until then Update asks again on the next frame.
void AICharacterController::ChangeState(int x) {
  SetAnimBools(false, false, false);
  if (x == kIdle) {
    GoIdle();
  } else if (x == kWalking && moveFreely) {
    StartWalkingFreely();
  }
}

void AICharacterController::GoIdle() {
  startMove_ = false;
  if (!StayIdle) c_time_ = idleTime;
  state_ = kIdle;
  StopAgent(0);
  if (anim_) anim_->SetBool("Idle", true);
}

void AICharacterController::StartWalkingFreely() {
  destPos_ = RandomNavmeshLocation();
  if (IsDestinationReachable(destPos_)) {
    c_time_ = walkTime;
    state_ = kWalking;
    if (agent_) {
      agent_->setStopped(false);
      agent_->speed = walkSpeed;
    }
    startMove_ = true;
    if (anim_) anim_->SetBool("Walk", true);
    if (agent_) agent_->SetDestination(destPos_);
    return;
  }
  // The failed search still draws its replacement, so every search moves the generator alike.
  destPos_ = RandomNavmeshLocation();
  // Counts failed searches, not a distance. The tenth failure starts a new idle period, which
  // spaces out the path queries of an enemy with nowhere to go.
  tempStoppingDist_ += 1;
  if (tempStoppingDist_ >= kMaxFailedSearches) {
    tempStoppingDist_ = 0;
    ChangeState(kIdle);
  }
}

// The random point lies within MoveRadius and the mesh is searched within MoveRadius of that
// point, so the result can be up to twice as far away, 150 with the default of 75. When no
// walkable spot is found the result is the world origin.
hc::Vec3 AICharacterController::RandomNavmeshLocation() {
  const hc::Vec3 around = transform()->position() + RandomInsideUnitSphere() * MoveRadius;
  hc::NavMeshHit hit;
  if (hc::NavMesh::SamplePosition(around, hit, MoveRadius, kWalkableMask)) return hit.position;
  return hc::Vec3{0, 0, 0};
}

// A target is refused when its path is partial. Without an agent there is nothing to ask, and any
// target passes.
bool AICharacterController::IsDestinationReachable(const hc::Vec3& target) const {
  if (!agent_) return true;
  hc::NavMeshPath path;
  agent_->CalculatePath(target, path);
  return path.status != hc::NavMeshPathStatus::PathPartial;
}

void AICharacterController::StartFollowingPlayer() {
  if (AS_ && !AS_->isPlaying() && !RoboSounds.empty())
    PlayOnce(RoboSounds[static_cast<std::size_t>(hc::Random::Range(0, static_cast<int>(RoboSounds.size())))]);
  isAttacking_ = false;
  isFollowing_ = true;
  c_time_ = 0;
  // The agent is stopped even for a chase, because Update moves the transform itself and the two
  // would compete.
  StopAgent(runSpeed);
  state_ = kEngaging;
  if (Player_) destPos_ = Player_->position();
  SetAnimBools(true, false, false);
}

// Begins the attack without firing: the trigger, "Attack0" for x = 0, starts the clip that later
// calls OnAttack. The turn to the hero must come before the aiming, since turning the enemy also
// turns its spawn points.
void AICharacterController::PrepareToAttack(int x) {
  if (agent_) agent_->setStopped(true);
  if (HasAttack(x)) c_time_ = Attacks[static_cast<std::size_t>(x)].attackDelay;
  SetAnimBools(false, false, false);
  FacePlayer(false);
  if (anim_) anim_->SetTrigger("Attack" + std::to_string(x));
  isFollowing_ = false;
  AimSpawnPoints(x);
}

void AICharacterController::AimSpawnPoints(int x) {
  if (!HasAttack(x) || !Player_) return;
  // His body's first mesh: the rope, beam and spark renderers he carries lie elsewhere or nowhere.
  const hc::Renderer* body = Player_->gameObject()->GetComponentInChildren<hc::MeshRenderer>();
  const hc::Vec3 aim = body ? body->bounds().center : Player_->position();
  for (const hc::Ref<hc::Transform>& point : Attacks[static_cast<std::size_t>(x)].spawnPoints)
    if (point) point->LookAt(aim);
}

void AICharacterController::OnAttack(int x) {
  if (!HasAttack(x)) {
    hc::log::Error(gameObject()->path() + ": OnAttack(" + std::to_string(x) + ") names no attack; no volley fired");
    return;
  }
  // The enemy has turned back to level since the attack began, carrying the spawn points with it.
  AimSpawnPoints(x);
  const EnemyProjectiles& attack = Attacks[static_cast<std::size_t>(x)];
  std::vector<hc::Collider*> volley;
  for (const hc::Ref<hc::Transform>& point : attack.spawnPoints) {
    if (!point) continue;
    hc::GameObject* shot = hc::InstantiateTemplate(attack.prefab, point->position(), point->rotation());
    if (!shot) continue;
    if (!shot->activeSelf()) shot->SetActive(true);
    if (auto* body = shot->GetComponent<hc::Rigidbody>()) body->AddForce(shot->transform()->forward() * attack.speed);
    // Shots of one volley converge on the hero; they must not meet each other on the way.
    if (auto* collider = shot->GetComponent<hc::Collider>()) {
      // Each shot is paired with those before it, so a volley of three sets 0 + 1 + 2 = 3 pairs.
      for (hc::Collider* other : volley) hc::Physics::IgnoreCollision(*collider, *other);
      volley.push_back(collider);
    }
  }
  ++volleys_;
  lastVolleyTime_ = hc::Time::time();
  CanAttackAgain(x);
}

// The hero's death is looked for here, right after a volley. Nothing in the class sets PlayerDied_
// back, so from then on Update returns before its chase and attack steps.
void AICharacterController::CanAttackAgain(int x) {
  if (Player_) {
    const auto* health = Player_->gameObject()->GetComponent<hc::character::HealthController>();
    if (health && health->isDead()) {
      PlayerDied_ = true;
      ChangeState(kIdle);
    }
  }
  if (agent_) agent_->setStopped(true);
  if (HasAttack(x)) c_time_ = Attacks[static_cast<std::size_t>(x)].attackDelay;
  SetAnimBools(false, false, true);
}

float AICharacterController::sinceLastVolley() const {
  return volleys_ == 0 ? hc::Time::time() : hc::Time::time() - lastVolleyTime_;
}

void AICharacterController::FreezeState(bool state) { FreezeAll = state; }

// A report that arrives while a hero is already held or the enemy is frozen is dropped, not
// stored, so he is picked up only when reported again.
void AICharacterController::PassTransform(hc::Transform* playerTransform) {
  if (!playerTransform || !playerTransform->CompareTag("Player") || isEnemyDetected || FreezeAll) return;
  isEnemyDetected = true;
  leftCollider = false;
  Player_ = playerTransform;
  StartFollowingPlayer();
}

// Just notes the exit; Update weighs it against the distance before letting the hero go.
void AICharacterController::ExitCollider(hc::Transform* playerTransform) {
  if (playerTransform && playerTransform->CompareTag("Player") && !leftCollider) leftCollider = true;
}

void AICharacterController::HurtEnemy() {
  if (isDead) return;
  if (AS_ && HurtSound) {
    AS_->Stop();
    PlayOnce(HurtSound);
  }
  hc::log::Info("Enemy Hurt");
  if (anim_) anim_->SetTrigger("Hit");
}

void AICharacterController::Kill_Enemy() {
  if (isDead) return;
  isFollowing_ = false;
  if (AS_ && DeathSoundClip) {
    AS_->Stop();
    PlayOnce(DeathSoundClip);
  }
  // Set before the level handler is called, so that whatever it runs already sees this enemy as
  // dead, and a second kill returns at the top.
  isDead = true;
  if (_levelHandler) _levelHandler->CheckEnemyStatus();
  SetAnimBools(false, false, false);
  startMove_ = false;
  state_ = kIdle;
  c_time_ = idleTime;
  StopAgent(0);
  FreezeAll = true;
  if (auto* detector = GetComponentInChildren<EnemyDetector>(); detector && detector->myCollider)
    detector->myCollider->setEnabled(false);
  if (anim_) anim_->SetTrigger("Dead");
  if (auto* remover = GetComponent<DestroyGameObject>()) {
    remover->DestroyObject(kRemoveAfterDeath);
  } else {
    hc::Destroy(gameObject(), kRemoveAfterDeath);
  }
}

void AICharacterController::SetAnimBools(bool follow, bool walk, bool idle) {
  if (!anim_) return;
  anim_->SetBool("Follow", follow);
  anim_->SetBool("Walk", walk);
  anim_->SetBool("Idle", idle);
}

void AICharacterController::StopAgent(float speed) {
  if (!agent_) return;
  agent_->speed = speed;
  agent_->setStopped(true);
}

void AICharacterController::PlayOnce(hc::AudioClip* clip) {
  if (!AS_ || !clip) return;
  AS_->clip = clip;
  AS_->loop = false;
  AS_->Play();
}

void AICharacterController::FacePlayer(bool headingOnly) {
  if (!Player_) return;
  transform()->LookAt(Player_->position());
  // LookAt also tilts the enemy towards a hero above or below it. Keeping the yaw alone levels it
  // again, so that the chase step stays horizontal.
  if (headingOnly) transform()->setEulerAngles(hc::Vec3{0, transform()->eulerAngles().y, 0});
}
