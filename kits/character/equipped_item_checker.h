#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_codec.h"
#include "engine/core/object.h"

namespace hc::character {

class ItemManager;

// What to do when one item (by id; -1 for none) is taken out or put away.
struct EquippedItemCheck {
  int itemId = -1;
  Event<> onEquipped;
  Event<> onUnequipped;

  static void Describe(RecordBuilder<EquippedItemCheck>& b) {
    b.Field("itemId", &EquippedItemCheck::itemId)
        .Field("onEquipped", &EquippedItemCheck::onEquipped)
        .Field("onUnequipped", &EquippedItemCheck::onUnequipped);
  }
};

// Watches what an inventory has equipped in one area and raises the matching checks when it
// changes (weapon icons, crosshairs). The inventory may be handed over at any time: the
// checker then starts from what that one has equipped.
class EquippedItemChecker : public Component {
 public:
  Ref<ItemManager> itemManager;
  int equipArea = 0;
  std::vector<EquippedItemCheck> checks;

  // The id of the item equipped now; -1 for none.
  int equippedItemId() const { return equippedId_; }

  void Update() override;

 private:
  void Raise(int itemId, bool equipped);

  Ref<ItemManager> watched_;
  int equippedId_ = -1;
};

}  // namespace hc::character
