#include "game/shop/save_load_data.h"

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
  return ShopDataFile(hc::DataFolder::Path()).LoadData(shopUI->shopData);
}

hc::Status SaveLoadData::SaveData() {
  if (!shopUI) return NoScreen();
  return ShopDataFile(hc::DataFolder::Path()).SaveData(shopUI->shopData);
}

void SaveLoadData::ClearData() {
  hc::log::Info("Data Cleared");
  hc::Prefs::SetInt("ShopFirstTime", 0);
}

void SaveLoadData::OnApplicationPause(bool) { SaveData(); }

}  // namespace ShopUpgradeSystem
