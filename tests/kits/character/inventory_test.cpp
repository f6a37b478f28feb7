/*
 * Drives an ItemManager through equips, swaps, unequips and refusals on an object that has an
 * Animator and three items. Each test builds its inventory with Inventory() and then reads the
 * outcome from three places: the item's model being active, the animator state on layer 1, and
 * counted events. The last test hands the inventory to an EquippedItemChecker on a separate
 * object, which reacts as frames run, so frames are stepped between its changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_fixture.h"
#include "engine/anim/animator.h"
#include "kits/character/equipped_item_checker.h"
#include "kits/character/item_manager.h"

namespace hc::character::testing {
namespace {

class InventoryTest : public CharacterTest {
 protected:
  // A character with an animator and three items, each with a model under it.
  ItemManager* Inventory() {
    GameObject* owner = GameObject::Create("Owner");
    owner->AddComponent<Animator>()->controller = "Hero";
    // The manager must not wake until its items are filled in: the first test expects item 0's
    // model to be hidden before any equip call.
    engine.SuspendLifecycle();
    auto* inventory = owner->AddComponent<ItemManager>();
    for (int id = 0; id < 3; ++id) {
      GameObject* model = GameObject::Create("Model" + std::to_string(id));
      model->transform()->SetParent(owner->transform());
      Item item;
      item.id = id;
      item.name = "Item" + std::to_string(id);
      item.equipAnimation = "Equip";
      item.model = model;
      inventory->items.push_back(item);
    }
    engine.ResumeLifecycle();
    engine.SyncComponent(*inventory);
    return inventory;
  }
  // The id must belong to one of the inventory's items, because the lookup result is dereferenced
  // unchecked.
  static bool Shown(const ItemManager& m, int id) { return m.ItemById(id)->model->activeSelf(); }
};

TEST_F(InventoryTest, EquipsToTheCurrentSlotAndUnequips) {
  ItemManager* inventory = Inventory();
  int equips = 0, unequips = 0;
  inventory->onEquipItem.AddListener([&] { ++equips; });
  inventory->onUnequipItem.AddListener([&] { ++unequips; });
  EXPECT_EQ(inventory->CurrentEquippedItem(), nullptr);
  EXPECT_FALSE(Shown(*inventory, 0));

  ASSERT_TRUE(inventory->EquipItemToCurrentSlot(inventory->items[1], 0, false));
  EXPECT_EQ(inventory->CurrentEquippedItem()->id, 1);
  EXPECT_TRUE(Shown(*inventory, 1));
  Animator* animator = inventory->GetComponent<Animator>();
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Equip");

  // Equipping another puts the first away.
  inventory->EquipItemToCurrentSlot(inventory->items[2]);
  EXPECT_EQ(inventory->CurrentEquippedItem()->id, 2);
  EXPECT_FALSE(Shown(*inventory, 1));
  EXPECT_TRUE(Shown(*inventory, 2));

  inventory->UnequipCurrentItem(0, false);
  EXPECT_EQ(inventory->CurrentEquippedItem(), nullptr);
  EXPECT_FALSE(Shown(*inventory, 2));
  inventory->UnequipCurrentItem();
  // The swap, the explicit unequip and the call with nothing equipped add up to a single unequip
  // event, while both equips are counted.
  EXPECT_EQ(equips, 2);
  EXPECT_EQ(unequips, 1);
}

TEST_F(InventoryTest, SkippedAnimationAndRefusedEquips) {
  ItemManager* inventory = Inventory();
  Animator* animator = inventory->GetComponent<Animator>();
  inventory->EquipItemToCurrentSlot(inventory->items[0], 0, true);
  EXPECT_EQ(inventory->CurrentEquippedItem()->id, 0);
  // With the skip flag set the item is equipped but layer 1 stays in its empty state.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Empty");

  Item stranger;
  stranger.id = 7;
  // Id 7 is not in the inventory and slot 3 is not usable, so both calls report false and item 0
  // stays equipped.
  EXPECT_FALSE(inventory->EquipItemToCurrentSlot(stranger));
  EXPECT_FALSE(inventory->EquipItemToCurrentSlot(inventory->items[1], 3));
  EXPECT_EQ(inventory->CurrentEquippedItem()->id, 0);
}

TEST_F(InventoryTest, CheckerFollowsWhatIsEquippedAndTheInventoryHandedToIt) {
  ItemManager* inventory = Inventory();
  inventory->EquipItemToCurrentSlot(inventory->items[0], 0, true);
  auto* checker = GameObject::Create("Hud")->AddComponent<EquippedItemChecker>();
  std::vector<std::string> seen;
  // The check for id -1 matches having nothing equipped.
  for (int id : {-1, 0, 1}) {
    EquippedItemCheck check;
    check.itemId = id;
    check.onEquipped.AddListener([&seen, id] { seen.push_back("+" + std::to_string(id)); });
    check.onUnequipped.AddListener([&seen, id] { seen.push_back("-" + std::to_string(id)); });
    checker->checks.push_back(check);
  }
  Frames(1);
  EXPECT_TRUE(seen.empty());
  checker->itemManager = inventory;
  Frames(1);
  EXPECT_EQ(checker->equippedItemId(), 0);
  inventory->EquipItemToCurrentSlot(inventory->items[1], 0, true);
  Frames(1);
  inventory->UnequipCurrentItem(0, true);
  Frames(2);
  // Item 0 was equipped before the checker got the inventory, yet it is still announced. On a
  // change the old item's event comes before the new one's, whatever the order of the checks:
  // going from 1 to nothing gives "-1" and then "+-1", although the -1 check is first in the list.
  // The extra frame at the end adds no repeat.
  EXPECT_EQ(seen, (std::vector<std::string>{"+0", "-0", "+1", "-1", "+-1"}));
  EXPECT_EQ(checker->equippedItemId(), -1);
}

}  // namespace
}  // namespace hc::character::testing
