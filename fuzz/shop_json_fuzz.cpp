// libFuzzer target: the shop data JSON reader on arbitrary text, and the writer on what it reads.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/shop/shop_data.h"

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool SameItem(const ShopUpgradeSystem::ShopItem& a, const ShopUpgradeSystem::ShopItem& b) {
  return a.isUnlocked == b.isUnlocked && a.unlockCost == b.unlockCost && SameBits(a.handling, b.handling) &&
         SameBits(a.brake, b.brake) && SameBits(a.speed, b.speed) && SameBits(a.acceleration, b.acceleration);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  hc::Result<ShopUpgradeSystem::ShopData> read = ShopUpgradeSystem::ShopDataFromJson(text);
  if (!read) {
    if (read.Error().empty()) std::abort();
    return 0;
  }
  // Everything read is finite, so it can be written, and writing then reading changes no bit.
  hc::Result<std::string> json = ShopUpgradeSystem::ShopDataToJson(read.Value());
  if (!json) std::abort();
  hc::Result<ShopUpgradeSystem::ShopData> again = ShopUpgradeSystem::ShopDataFromJson(json.Value());
  if (!again || again.Value().shopItems.size() != read.Value().shopItems.size()) std::abort();
  for (std::size_t i = 0; i < read.Value().shopItems.size(); ++i) {
    if (!SameItem(read.Value().shopItems[i], again.Value().shopItems[i])) std::abort();
  }
  return 0;
}
