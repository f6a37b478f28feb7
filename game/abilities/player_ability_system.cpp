/*
 * Each method places a copy of a template in the scene and keeps no reference to it; an empty
 * template name or an unset spawn point makes the call do nothing.
 */
#include "game/abilities/player_ability_system.h"

#include "engine/scene/instantiate.h"

void PlayerAbilitySystem::LandingEffect() {
  if (landingEffectPrefab.empty()) return;
  hc::InstantiateTemplate(landingEffectPrefab, transform()->position(), hc::QuatIdentity());
}

void PlayerAbilitySystem::FireWaveAtk() {
  if (Attack1.effectPrefab.empty() || !Attack1.spawnPos) return;
  hc::InstantiateTemplate(Attack1.effectPrefab, Attack1.spawnPos->position(), Attack1.spawnPos->rotation());
}
