/*
 * Tracks equipped items by id in the slots of each equip area and keeps their hand models in step.
 * Equipping and unequipping both resolve the area, then its current slot, then change the slot,
 * models, animation and event in that order. Listeners therefore see the finished state. Items are
 * looked up by id each time, so slots hold no pointers into the items list.
 */
#include "kits/character/item_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace hc::character {

namespace {

void ShowModel(const Item* item, bool show) {
  if (item && item->model) item->model->SetActive(show);
}

}  // namespace

void ItemManager::Awake() {
  for (const Item& item : items) {
    // An item in any slot of any area counts as equipped here, not just one in a current slot.
    const bool equipped =
        std::any_of(equipAreas.begin(), equipAreas.end(), [&](const EquipArea& a) {
          return std::find(a.slots.begin(), a.slots.end(), item.id) != a.slots.end();
        });
    ShowModel(&item, equipped);
  }
}

// With duplicate ids the first item wins. The pointer refers into `items` and is invalid once that
// vector reallocates.
const Item* ItemManager::ItemById(int id) const {
  for (const Item& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

EquipArea* ItemManager::Area(int index, const char* operation) {
  if (index >= 0 && index < static_cast<int>(equipAreas.size())) return &equipAreas[index];
  log::EngineError(std::string("inventory on ") + gameObject()->path() + ": " + operation +
                   " in equip area " + std::to_string(index) + ", which does not exist (" +
                   std::to_string(equipAreas.size()) + " areas); nothing changed");
  return nullptr;
}

// Null when currentSlot lies outside the slots, as it does for an area with no slots at all.
int* ItemManager::CurrentSlot(EquipArea& area) {
  if (area.currentSlot < 0 || area.currentSlot >= static_cast<int>(area.slots.size()))
    return nullptr;
  return &area.slots[area.currentSlot];
}

const Item* ItemManager::CurrentEquippedItem(int equipArea) const {
  if (equipArea < 0 || equipArea >= static_cast<int>(equipAreas.size())) return nullptr;
  const EquipArea& area = equipAreas[equipArea];
  if (area.currentSlot < 0 || area.currentSlot >= static_cast<int>(area.slots.size()))
    return nullptr;
  return ItemById(area.slots[area.currentSlot]);
}

void ItemManager::Animate(const std::string& state, bool ignoreItemAnimation) const {
  if (ignoreItemAnimation || state.empty()) return;
  if (Animator* a = GetComponentInChildren<Animator>(); a && a->isActiveAndEnabled())
    a->CrossFadeInFixedTime(state, 0.1f);
}

bool ItemManager::EquipItemToCurrentSlot(const Item& item, int equipArea,
                                         bool ignoreItemAnimation) {
  // The argument serves only for its id; the model and animation come from the inventory's own
  // entry.
  const Item* owned = ItemById(item.id);
  if (!owned) {
    log::EngineError("inventory on " + gameObject()->path() + ": item " + std::to_string(item.id) +
                     " \"" + item.name + "\" is not in the inventory; nothing equipped");
    return false;
  }
  EquipArea* area = Area(equipArea, "equip");
  if (!area) return false;
  int* slot = CurrentSlot(*area);
  if (!slot) {
    log::EngineError("inventory on " + gameObject()->path() + ": equip area \"" + area->name +
                     "\" has no slot " + std::to_string(area->currentSlot) + "; nothing equipped");
    return false;
  }
  // Equipping what is already in the slot succeeds without replaying the animation or raising
  // onEquipItem.
  if (*slot == owned->id) return true;
  // The old model is hidden before the slot is overwritten, while its id is still known. An empty
  // slot's -1 normally finds no item, and ShowModel ignores null.
  ShowModel(ItemById(*slot), false);
  *slot = owned->id;
  ShowModel(owned, true);
  Animate(owned->equipAnimation, ignoreItemAnimation);
  onEquipItem.Invoke();
  return true;
}

void ItemManager::UnequipCurrentItem(int equipArea, bool ignoreItemAnimation) {
  EquipArea* area = Area(equipArea, "unequip");
  if (!area) return;
  int* slot = CurrentSlot(*area);
  // An empty or nonexistent slot is passed over quietly, with no animation or event.
  if (!slot || *slot < 0) return;
  const Item* item = ItemById(*slot);
  *slot = -1;
  ShowModel(item, false);
  // The slot may hold an id that is no longer in the inventory; it is still emptied and the event
  // still raised.
  if (item) Animate(item->unequipAnimation, ignoreItemAnimation);
  onUnequipItem.Invoke();
}

}  // namespace hc::character
