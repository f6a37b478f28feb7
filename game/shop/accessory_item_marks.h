#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/shop/player_customization.h"

// The marks on one accessory's thumbnail in the shop: its price while the shown character does
// not own it, a tick once he does, and a bar under the one on show. They follow the shop screen
// every frame, so every way of buying or choosing shows at once.
class AccessoryItemMarks : public hc::Component {
 public:
  AccessoryKind kind = AccessoryKind::Glasses;
  int index = 0;
  hc::Ref<hc::GameObject> priceTag;  // shown while not owned
  hc::Ref<hc::Text> priceText;
  hc::Ref<hc::GameObject> ownedMark;
  hc::Ref<hc::GameObject> shownMark;

  void Update() override;
};
