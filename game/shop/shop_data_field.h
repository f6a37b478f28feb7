#pragma once

#include "engine/core/field_codec.h"
#include "game/shop/shop_data.h"

// Scene files give a shop record in the shop file's own JSON form.
template <>
struct hc::FieldCodec<ShopUpgradeSystem::ShopData> {
  static nlohmann::json Write(const ShopUpgradeSystem::ShopData& data) {
    auto text = ShopUpgradeSystem::ShopDataToJson(data);
    return text ? nlohmann::json::parse(text.Value()) : nlohmann::json(nullptr);
  }
  static void Read(const nlohmann::json& j, ShopUpgradeSystem::ShopData& data, FieldContext&) {
    auto parsed = ShopUpgradeSystem::ShopDataFromJson(j.dump());
    if (!parsed) throw FieldError(parsed.Error());
    data = std::move(parsed).Value();
  }
};
