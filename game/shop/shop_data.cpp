/*
 * Turns the shop record into JSON text and back, and moves that text to and from its file. Saving
 * builds the whole text in memory first, so a rating that cannot be written stops it before the
 * file is touched. Loading parses into a fresh record and replaces the caller's only when every
 * element was accepted. When parsing fails, ownership is salvaged into the caller's record and
 * then the file is set aside. One table of rating keys serves both the reader and the writer, so
 * they agree on names.
 */
#include "game/shop/shop_data.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/damaged_file.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace ShopUpgradeSystem {
namespace {

using Json = nlohmann::json;

// fmt prints the shortest digits that read back as the same float; a point is added to whole
// numbers so that a reader takes "-0.0" as a float and keeps its sign.
void AppendFloat(std::string& out, float value) {
  // The search below starts here, since the earlier text already holds points and letters "e" of
  // its own.
  const std::size_t start = out.size();
  fmt::format_to(std::back_inserter(out), "{}", value);
  // 1 prints as "1" and becomes "1.0", while 0.5 and 1e+20 already carry a mark and stay. Infinity
  // would gain a point too, so the caller refuses values that are not finite first.
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

// Ties a JSON key to the float member it fills, so a further rating needs one table row rather
// than changes in both the reader and the writer. Row order is the order of the keys written.
struct Rating {
  const char* key;
  float ShopItem::*field;
};

constexpr Rating kRatings[] = {
    {"handling", &ShopItem::handling},
    {"brake", &ShopItem::brake},
    {"speed", &ShopItem::speed},
    {"acceleration", &ShopItem::acceleration},
};

// Reads one element of "shopItems"; returns an empty text or what is wrong with it.
std::string ReadItem(const Json& element, std::size_t index, ShopItem& item) {
  if (!element.is_object()) return fmt::format("shopItems[{}] is not an object", index);
  if (auto it = element.find("isUnlocked"); it != element.end()) {
    if (!it->is_boolean()) return fmt::format("shopItems[{}].isUnlocked is not a boolean", index);
    item.isUnlocked = it->get<bool>();
  }
  if (auto it = element.find("unlockCost"); it != element.end()) {
    // The unsigned case is tested by itself because the library also counts unsigned values as
    // integers: 18446744073709551615 read as signed would turn into -1 and pass. 2147483648 is
    // refused, -5 goes through the signed branch, and 5.0 is refused as a float.
    const bool fits = (it->is_number_unsigned() &&
                       it->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}) ||
                      (it->is_number_integer() && !it->is_number_unsigned() &&
                       it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!fits) return fmt::format("shopItems[{}].unlockCost is not a 32-bit integer", index);
    item.unlockCost = static_cast<std::int32_t>(it->get<std::int64_t>());
  }
  for (const Rating& rating : kRatings) {
    auto it = element.find(rating.key);
    if (it == element.end()) continue;
    if (!it->is_number()) return fmt::format("shopItems[{}].{} is not a number", index, rating.key);
    const auto value = static_cast<float>(it->get<double>());
    // A number such as 1e39 is finite as a double but not as a float, so the test follows the
    // narrowing.
    if (!std::isfinite(value)) return fmt::format("shopItems[{}].{} is beyond a 32-bit float", index, rating.key);
    item.*rating.field = value;
  }
  return {};
}

}  // namespace

int RecoverOwnership(std::string_view text, ShopData& data) {
  // With exceptions off, broken text gives a discarded value, which is not an object, so nothing
  // is recovered from it.
  Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) return 0;
  auto items = doc.find("shopItems");
  if (items == doc.end() || !items->is_array()) return 0;
  int recovered = 0;
  for (std::size_t i = 0; i < items->size() && i < data.shopItems.size(); ++i) {
    const Json& element = (*items)[i];
    if (!element.is_object()) continue;
    auto owned = element.find("isUnlocked");
    // Only a real boolean true counts; 1 or "true" does not equal it. Items owned already are
    // passed over, which keeps the returned count to those changed here.
    if (owned == element.end() || *owned != true || data.shopItems[i].isUnlocked) continue;
    data.shopItems[i].isUnlocked = true;
    ++recovered;
  }
  return recovered;
}

hc::Result<std::string> ShopDataToJson(const ShopData& data) {
  std::string out = R"({"shopItems":[)";
  for (std::size_t i = 0; i < data.shopItems.size(); ++i) {
    const ShopItem& item = data.shopItems[i];
    if (i > 0) out += ',';
    fmt::format_to(std::back_inserter(out), R"({{"isUnlocked":{},"unlockCost":{})", item.isUnlocked, item.unlockCost);
    for (const Rating& rating : kRatings) {
      const float value = item.*rating.field;
      if (!std::isfinite(value)) {
        return hc::Result<std::string>::Failure(
            fmt::format("shopItems[{}].{} is {}, which JSON cannot hold", i, rating.key, value));
      }
      fmt::format_to(std::back_inserter(out), R"(,"{}":)", rating.key);
      AppendFloat(out, value);
    }
    out += '}';
  }
  out += "]}";
  return out;
}

hc::Result<ShopData> ShopDataFromJson(std::string_view text) {
  using Parsed = hc::Result<ShopData>;
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& error) {
    return Parsed::Failure(error.what());
  }
  if (!doc.is_object()) return Parsed::Failure("the document is not a JSON object");
  auto items = doc.find("shopItems");
  if (items == doc.end() || !items->is_array()) return Parsed::Failure("\"shopItems\" is missing or not an array");

  ShopData data;
  // Items start at their defaults, so ReadItem needs to write only the keys it finds.
  data.shopItems.resize(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    if (std::string error = ReadItem((*items)[i], i, data.shopItems[i]); !error.empty()) {
      return Parsed::Failure(std::move(error));
    }
  }
  return data;
}

ShopDataFile::ShopDataFile(const std::filesystem::path& dataFolder)
    : path_(dataFolder.native() + "/ShopData.json") {}

hc::Status ShopDataFile::SaveData(const ShopData& data) const {
  hc::Result<std::string> json = ShopDataToJson(data);
  if (!json) {
    const std::string error = fmt::format("cannot save {}: {}; the file is left as it was", path_.native(), json.Error());
    hc::log::Info("Error Saving Data:" + error);
    return hc::Status::Failure(error);
  }
  hc::log::Info("Save:" + json.Value());
  if (hc::Status written = hc::WriteFileAtomic(path_, json.Value()); !written) {
    hc::log::Info("Error Saving Data:" + written.Message());
    // The game's own line is dropped while the debug log is off; a lost save must still show.
    hc::log::EngineError(written.Message());
    return written;
  }
  hc::log::Info("Data Saved");
  return hc::Status();
}

hc::Status ShopDataFile::LoadData(ShopData& data) const {
  auto failure = [](std::string error) {
    error += "; the shop keeps its current record";
    hc::log::Info("Error Loading Data:" + error);
    return hc::Status::Failure(std::move(error));
  };
  // A file that exists but cannot be used moves aside, so that the next save does not replace it.
  auto setAside = [&](std::string error) {
    std::error_code missing;
    // symlink_status looks at the link itself, so a link to nowhere counts as present. A path with
    // nothing there is only reported, as there is nothing to move.
    if (std::filesystem::symlink_status(path_, missing).type() == std::filesystem::file_type::not_found) {
      return failure(std::move(error));
    }
    hc::Result<std::filesystem::path> copy = hc::SetAsideDamagedFile(path_);
    std::string outcome = copy ? fmt::format("kept it as {}", copy.Value().native())
                               : fmt::format("it {} and is not written over", copy.Error());
    hc::log::EngineError(fmt::format("shop data: {}; {}", error, outcome));
    return failure(fmt::format("{}; {}", error, outcome));
  };
  hc::Result<std::string> text = hc::ReadTextFile(path_);
  if (!text) return setAside(text.Error());
  hc::log::Info("Load:" + text.Value());
  hc::Result<ShopData> parsed = ShopDataFromJson(text.Value());
  if (!parsed) {
    std::string error = fmt::format("{} is not shop data: {}", path_.native(), parsed.Error());
    // The text is already in memory, so recovery does not depend on whether the file can be moved.
    if (const int recovered = RecoverOwnership(text.Value(), data); recovered > 0)
      error += fmt::format("; {} owned character(s) were recovered from it", recovered);
    return setAside(std::move(error));
  }
  data = std::move(parsed.Value());
  hc::log::Info("Data Loaded");
  return hc::Status();
}

}  // namespace ShopUpgradeSystem
