/*
 * Makes one random choice in Start, either swapping the material on `rend` or leaving a single
 * body of `npcSkin` switched on.
 */
#include "game/enemies/random_npc.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

void RandomNPC::Start() {
  if (skinType == SkinType::Mat) {
    if (npcSkinsMat.empty() || !rend) return;
    rend->setSharedMaterial(npcSkinsMat[static_cast<std::size_t>(hc::Random::Range(0, static_cast<int>(npcSkinsMat.size())))]);
    return;
  }
  destroyGameObject = GetComponentInParent<DestroyGameObject>();
  if (npcSkin.empty()) return;
  const auto chosen = static_cast<std::size_t>(hc::Random::Range(0, static_cast<int>(npcSkin.size())));
  // Switching the bodies off first leaves one active whatever the scene had on; if the chosen
  // entry is null, none is.
  for (const hc::Ref<hc::GameObject>& body : npcSkin)
    if (body) body->SetActive(false);
  hc::GameObject* body = npcSkin[chosen].get();
  if (!body) return;
  body->SetActive(true);
  if (destroyGameObject) destroyGameObject->myBody = body->GetComponentInChildren<hc::Renderer>();
}
