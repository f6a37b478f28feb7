/*
 * Describes four enemy components to the type registry, each in one builder chain that ends in
 * Register. Field binds a data member, Op a method, and Property a function that reads a value
 * from a const object. The names are plain strings, separate from the C++ identifiers, so renaming
 * a member in its class does not rename its entry here.
 */
#include "game/enemies/enemies_types.h"

#include "engine/audio/audio_clip_codec.h"
#include "engine/core/type_registry.h"
#include "engine/render/material_codec.h"
#include "game/enemies/ai_character_controller.h"
#include "game/enemies/enemy_detector.h"
#include "game/enemies/energy_bolt.h"
#include "game/enemies/random_npc.h"

// A member added to one of these classes has no entry until a line for it is added to its chain.
void RegisterEnemiesTypes() {
  using A = AICharacterController;
  // The values behind the properties are private, so they are read through the public getters and
  // have no setter here. The entry PlayerDied differs in case from its getter, playerDied().
  hc::TypeBuilder<A>("AICharacterController")
      .Field("moveFreely", &A::moveFreely)
      .Field("StayIdle", &A::StayIdle)
      .Field("Aggressive", &A::Aggressive)
      .Field("walkTime", &A::walkTime)
      .Field("idleTime", &A::idleTime)
      .Field("MoveRadius", &A::MoveRadius)
      .Field("DetectRange", &A::DetectRange)
      .Field("LostSightDistance", &A::LostSightDistance)
      .Field("AgentOffset", &A::AgentOffset)
      .Field("AttackDistance", &A::AttackDistance)
      .Field("walkSpeed", &A::walkSpeed)
      .Field("runSpeed", &A::runSpeed)
      .Field("DeathSoundClip", &A::DeathSoundClip)
      .Field("HurtSound", &A::HurtSound)
      .Field("RoboSounds", &A::RoboSounds)
      .Field("Attacks", &A::Attacks)
      .Field("isEnemyDetected", &A::isEnemyDetected)
      .Field("leftCollider", &A::leftCollider)
      .Field("FreezeAll", &A::FreezeAll)
      .Field("isDead", &A::isDead)
      .Property("state", [](const A& a) { return a.state(); })
      .Property("PlayerDied", [](const A& a) { return a.playerDied(); })
      .Property("volleys", [](const A& a) { return a.volleys(); })
      .Property("lastVolleyTime", [](const A& a) { return a.lastVolleyTime(); })
      .Property("sinceLastVolley", [](const A& a) { return a.sinceLastVolley(); })
      .Op("FreezeState", &A::FreezeState)
      .Op("PassTransform", &A::PassTransform)
      .Op("ExitCollider", &A::ExitCollider)
      .Op("OnAttack", &A::OnAttack)
      .Op("RandomNavmeshLocation", &A::RandomNavmeshLocation)
      .Op("HurtEnemy", &A::HurtEnemy)
      .Op("Kill_Enemy", &A::Kill_Enemy)
      .Register();
  // EnemyDetector::Start replaces myCollider with the sphere collider on its own object, so a
  // value set before then does not last. It does not look AI up, so that reference has to be
  // supplied.
  hc::TypeBuilder<EnemyDetector>("EnemyDetector")
      .Field("AI", &EnemyDetector::AI)
      .Field("myCollider", &EnemyDetector::myCollider)
      .Register();
  hc::TypeBuilder<EnergyBolt>("EnergyBolt")
      .Field("damage", &EnergyBolt::damage)
      .Field("targetTag", &EnergyBolt::targetTag)
      .Field("impactEffect", &EnergyBolt::impactEffect)
      .Field("radius", &EnergyBolt::radius)
      .Register();
  hc::TypeBuilder<RandomNPC>("RandomNPC")
      .Field("skinType", &RandomNPC::skinType)
      .Field("npcSkin", &RandomNPC::npcSkin)
      .Field("npcSkinsMat", &RandomNPC::npcSkinsMat)
      .Field("rend", &RandomNPC::rend)
      .Register();
}
