#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/status.h"

namespace ShopUpgradeSystem {

// One playable character of the shop.
struct ShopItem {
  bool isUnlocked = false;
  std::int32_t unlockCost = 0;
  // Fills of the rating bars, 0 to 1.
  float handling = 0.0f;
  float brake = 0.0f;
  float speed = 0.0f;
  float acceleration = 0.0f;

  bool operator==(const ShopItem&) const = default;
};

// The whole shop; an item's index is the character index used by the selection preference.
struct ShopData {
  std::vector<ShopItem> shopItems;

  bool operator==(const ShopData&) const = default;
};

// Compact JSON, keys in field order, every rating in the shortest text that reads back as the
// same 32-bit float. Fails on a rating that is not finite, which JSON cannot hold.
hc::Result<std::string> ShopDataToJson(const ShopData& data);

// Keys are matched by name; unknown keys are ignored and an absent item key keeps the field's
// zero default. Fails on text that is not JSON or not shaped like a ShopData.
hc::Result<ShopData> ShopDataFromJson(std::string_view text);

// Marks owned in `data` every character that `text` (a JSON document that failed to read as shop
// data, such as a hand-edited file) still records as owned at the same index; returns how many
// were marked. Nothing else is taken from it.
int RecoverOwnership(std::string_view text, ShopData& data);

// The shop data file, dataFolder + "/ShopData.json", with the shop's log lines.
class ShopDataFile {
 public:
  explicit ShopDataFile(const std::filesystem::path& dataFolder);

  const std::filesystem::path& Path() const { return path_; }

  // Logs "Save:" with the JSON text, replaces the file whole, logs "Data Saved". On failure logs
  // "Error Saving Data:" with the reason and returns it; the previous file stays as it was.
  hc::Status SaveData(const ShopData& data) const;

  // Logs "Load:" with the file's text, replaces `data` with its content, logs "Data Loaded". On
  // failure logs "Error Loading Data:" with the reason and returns it; a file that exists but
  // cannot be read or parsed is set aside as a damaged copy first, and the characters it still
  // records as owned are marked owned in `data`, which otherwise stays as it was.
  hc::Status LoadData(ShopData& data) const;

 private:
  std::filesystem::path path_;
};

}  // namespace ShopUpgradeSystem
