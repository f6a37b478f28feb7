#pragma once

#include "engine/core/component.h"
#include "game/shop/shop_data.h"

namespace ShopUpgradeSystem {

// The shop screen. It owns the shop record in memory, which the shop data store loads into and
// saves from; the screen's browsing and buying operations build on it.
class ShopUI : public hc::Component {
 public:
  ShopData shopData;
};

}  // namespace ShopUpgradeSystem
