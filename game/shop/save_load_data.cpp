#include "game/shop/save_load_data.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/shop/shop_data.h"
#include "game/shop/shop_ui.h"

namespace ShopUpgradeSystem {

namespace {
hc::Status NoScreen() { return hc::Status::Failure("shop data: no shop screen is configured"); }
}  // namespace

hc::Status SaveLoadData::Initialize() {
  if (hc::Prefs::GetInt("ShopFirstTime", 0) == 1) return LoadData();
  hc::Status saved = SaveData();
  if (!saved) return saved;
  hc::Prefs::SetInt("ShopFirstTime", 1);
  return saved;
}

hc::Status SaveLoadData::LoadData() {
  if (!shopUI) return NoScreen();
  ShopDataFile file(hc::DataFolder::Path());
  auto present = [&file] {
    std::error_code missing;
    return std::filesystem::symlink_status(file.Path(), missing).type() != std::filesystem::file_type::not_found;
  };
  const bool wasPresent = present();
  hc::Status loaded = file.LoadData(shopUI->shopData);
  unreadFileInPlace_ = !loaded && present();
  // A damaged file has moved aside: the record in memory, with the ownership recovered from the
  // file, takes its place at once, so that the next visit does not start from the configured one.
  if (!loaded && wasPresent && !unreadFileInPlace_) SaveData();
  return loaded;
}

hc::Status SaveLoadData::SaveData() {
  if (!shopUI) return NoScreen();
  ShopDataFile file(hc::DataFolder::Path());
  if (unreadFileInPlace_) {
    return hc::Status::Failure(fmt::format("shop data: not saved: {} could not be read and is kept as it is",
                                           file.Path().native()));
  }
  return file.SaveData(shopUI->shopData);
}

void SaveLoadData::ClearData() {
  hc::log::Info("Data Cleared");
  hc::Prefs::SetInt("ShopFirstTime", 0);
}

void SaveLoadData::OnApplicationPause(bool) { SaveData(); }

}  // namespace ShopUpgradeSystem
