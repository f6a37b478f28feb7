/*
 * Sorts whatever touches the trigger into hero or not: the hero is passed on to AI, and the rest
 * is paired off so that it stops raising events. AI has to be set before Start runs, or the sphere
 * keeps its own radius.
 */
#include "game/enemies/enemy_detector.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/enemies/ai_character_controller.h"

namespace {
const std::string kPlayerTag = "Player";
}  // namespace

void EnemyDetector::Start() {
  gameObject()->setTag("Detector");
  myCollider = GetComponent<hc::SphereCollider>();
  if (myCollider && AI) myCollider->radius = AI->DetectRange;
}

hc::Transform* EnemyDetector::HeroTransformOf(hc::Collider& other) {
  hc::Transform* root = other.transform()->root();
  if (root->CompareTag(kPlayerTag)) return root;
  if (other.CompareTag(kPlayerTag)) return other.transform();
  return nullptr;
}

void EnemyDetector::OnTriggerEnter(hc::Collider& other) {
  if (hc::Transform* hero = HeroTransformOf(other)) {
    // A hero with several colliders enters once for each; after the first accepted report the rest
    // stop here.
    if (AI && !AI->isEnemyDetected) AI->PassTransform(hero);
    return;
  }
  IgnoreFromNowOn(other);
}

void EnemyDetector::OnTriggerExit(hc::Collider& other) {
  if (hc::Transform* hero = HeroTransformOf(other)) {
    if (AI) AI->ExitCollider(hero);
    return;
  }
  IgnoreFromNowOn(other);
}

void EnemyDetector::IgnoreFromNowOn(hc::Collider& other) {
  if (myCollider) hc::Physics::IgnoreCollision(*myCollider, other);
}
