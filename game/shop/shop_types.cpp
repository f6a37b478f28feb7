#include "game/shop/shop_types.h"

#include "engine/core/type_registry.h"
#include "game/shop/save_load_data.h"
#include "game/shop/shop_data_field.h"
#include "game/shop/shop_ui.h"

void RegisterShopTypes() {
  using namespace ShopUpgradeSystem;
  hc::TypeBuilder<ShopUI>("ShopUI").Field("shopData", &ShopUI::shopData).Register();
  hc::TypeBuilder<SaveLoadData>("SaveLoadData")
      .Field("shopUI", &SaveLoadData::shopUI)
      .Op("Initialize", &SaveLoadData::Initialize)
      .Op("LoadData", &SaveLoadData::LoadData)
      .Op("SaveData", &SaveLoadData::SaveData)
      .Op("ClearData", &SaveLoadData::ClearData)
      .Register();
}
