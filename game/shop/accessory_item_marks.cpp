/*
 * Looks up one accessory of the shown character each frame by kind and index, and sets the
 * thumbnail's marks from it.
 */
#include "game/shop/accessory_item_marks.h"

#include <string>

#include "game/shop/shop_ui.h"

void AccessoryItemMarks::Update() {
  ShopUpgradeSystem::ShopUI* shop = ShopUpgradeSystem::ShopUI::ins.get();
  PlayerCustomization* shown = shop ? shop->ShownCustomization() : nullptr;
  if (!shown) return;
  const std::vector<ItemsOfModification>& items = kind == AccessoryKind::Glasses ? shown->glasses
                                                  : kind == AccessoryKind::Hats  ? shown->hats
                                                                                 : shown->masks;
  // With an index outside the list the marks keep their last state.
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const ItemsOfModification& item = items[index];
  if (priceTag) priceTag->SetActive(!item.isUnlocked);
  if (priceText) priceText->text = std::to_string(item.Price);
  if (ownedMark) ownedMark->SetActive(item.isUnlocked);
  // Being on show is separate from being owned, so the bar can appear under an item that still has
  // its price.
  if (shownMark) shownMark->SetActive(shop->CurrentAccessory(kind) == index);
}
