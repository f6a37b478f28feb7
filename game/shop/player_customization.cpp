/*
 * Switches accessories on a shop model by activating and deactivating their objects. Selecting
 * shows one item of a kind and hides the rest, while loading only adds the stored choices; neither
 * writes a preference.
 */
#include "game/shop/player_customization.h"

#include "engine/platform/prefs.h"

void ItemsOfModification::Describe(hc::RecordBuilder<ItemsOfModification>& b) {
  b.Field("Obj", &ItemsOfModification::Obj)
      .Field("Price", &ItemsOfModification::Price)
      .Field("isUnlocked", &ItemsOfModification::isUnlocked);
}

namespace {

// Ignores an index outside the list and an item without an object, so callers can pass stored
// values unchecked.
void Show(std::vector<ItemsOfModification>& items, int index, bool active) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  if (hc::GameObject* obj = items[index].Obj.get()) obj->SetActive(active);
}

// An index outside the list hides every item of the kind and shows none.
void ShowOnly(std::vector<ItemsOfModification>& items, int index) {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) Show(items, i, false);
  // Shown after the hiding loop, which also covers this item; the other order would leave it
  // hidden.
  Show(items, index, true);
}

}  // namespace

void PlayerCustomization::Start() { LoadCustomization(); }

void PlayerCustomization::SelectGlasses(int Index) { ShowOnly(glasses, Index); }
void PlayerCustomization::SelectHats(int Index) { ShowOnly(hats, Index); }
void PlayerCustomization::SelectMask(int Index) { ShowOnly(masks, Index); }

void PlayerCustomization::LoadCustomization() {
  Show(glasses, hc::Prefs::GetInt(AccessoryChoice::kGlasses, 0), true);
  Show(hats, hc::Prefs::GetInt(AccessoryChoice::kHats, 0), true);
  Show(masks, hc::Prefs::GetInt(AccessoryChoice::kMasks, 0), true);
}
