/*
 * Dresses the hero from the stored accessory indices, handling glasses, masks and hats alike
 * through one helper.
 */
#include "game/shop/modification_gameplay.h"

#include "engine/platform/prefs.h"
#include "game/shop/player_customization.h"

namespace {

// A stored index outside the list leaves the whole kind hidden.
void ShowStoredChoice(std::vector<hc::Ref<hc::GameObject>>& objects, const char* key) {
  // Hides all first, since any of them may have been left active.
  for (const hc::Ref<hc::GameObject>& obj : objects)
    if (obj) obj->SetActive(false);
  // With nothing stored the index is 0, so the first object is shown; a stored 5 in a list of
  // three shows none.
  const int index = hc::Prefs::GetInt(key, 0);
  if (index < 0 || index >= static_cast<int>(objects.size())) return;
  if (hc::GameObject* chosen = objects[index].get()) chosen->SetActive(true);
}

}  // namespace

void ModificationGameplay::Start() {
  GlassesCheck();
  MaskCheck();
  HatCheck();
}

void ModificationGameplay::GlassesCheck() { ShowStoredChoice(glasses, AccessoryChoice::kGlasses); }
void ModificationGameplay::MaskCheck() { ShowStoredChoice(masks, AccessoryChoice::kMasks); }
void ModificationGameplay::HatCheck() { ShowStoredChoice(hats, AccessoryChoice::kHats); }
