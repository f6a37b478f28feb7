#pragma once

#include <cstdint>
#include <string>

#include "engine/core/field_codec.h"

// One game mode on the main menu: the scene that plays it and its level count.
struct ModesInfo {
  std::string ModeName;
  std::int32_t MaxLevels = 0;

  static void Describe(hc::RecordBuilder<ModesInfo>& b) {
    b.Field("ModeName", &ModesInfo::ModeName).Field("MaxLevels", &ModesInfo::MaxLevels);
  }
};
