/*
 * Compares the equipped id with the last one seen at each Update and, on a change, has Raise
 * invoke the matching checks.
 */
#include "kits/character/equipped_item_checker.h"

#include "kits/character/item_manager.h"

namespace hc::character {

void EquippedItemChecker::Raise(int itemId, bool equipped) {
  for (EquippedItemCheck& check : checks)
    if (check.itemId == itemId) (equipped ? check.onEquipped : check.onUnequipped).Invoke();
}

void EquippedItemChecker::Update() {
  ItemManager* inventory = itemManager.get();
  const Item* item = inventory ? inventory->CurrentEquippedItem(equipArea) : nullptr;
  const int id = item ? item->id : -1;
  const bool handedOver = inventory != watched_.get();
  watched_ = inventory;
  if (id == equippedId_ && !handedOver) return;
  // Within one inventory, going from 7 to 4 raises onUnequipped for 7, then onEquipped for 4; a
  // newly handed one raises only the latter.
  if (!handedOver) Raise(equippedId_, false);
  equippedId_ = id;
  Raise(id, true);
}

}  // namespace hc::character
