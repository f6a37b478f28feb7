#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_codec.h"
#include "kits/character/item.h"

namespace hc::character {

// A place items are equipped to (a hand), with its slots of which one is current.
struct EquipArea {
  std::string name = "Right Hand";
  // The item id in each slot; -1 for an empty one.
  std::vector<int> slots{-1};
  int currentSlot = 0;

  static void Describe(RecordBuilder<EquipArea>& b) {
    b.Field("name", &EquipArea::name)
        .Field("slots", &EquipArea::slots)
        .Field("currentSlot", &EquipArea::currentSlot);
  }
};

// The character's inventory: its items in inventory order and what is equipped where. An
// equipped item's model is shown, every other item's model hidden.
class ItemManager : public Component {
 public:
  std::vector<Item> items;
  std::vector<EquipArea> equipAreas{EquipArea{}};
  Event<> onEquipItem;
  Event<> onUnequipItem;

  const Item* ItemById(int id) const;
  // The item in the area's current slot, or null.
  const Item* CurrentEquippedItem(int equipArea = 0) const;
  // Puts one of `items` into the area's current slot, putting away what was there. Unless
  // ignoreItemAnimation, the item's equip animation plays. False (reported) for an item that is
  // not in the inventory or an area that does not exist.
  bool EquipItemToCurrentSlot(const Item& item, int equipArea = 0,
                              bool ignoreItemAnimation = false);
  // Empties the area's current slot; unless ignoreItemAnimation, the item's unequip animation
  // plays.
  void UnequipCurrentItem(int equipArea = 0, bool ignoreItemAnimation = false);

  void Awake() override;

 private:
  EquipArea* Area(int index, const char* operation);
  int* CurrentSlot(EquipArea& area);
  void Animate(const std::string& state, bool ignoreItemAnimation) const;
};

}  // namespace hc::character
