#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/render/material.h"

namespace hc {

// A material field is written as the shared material's name, or null; reading looks the name up
// in the MaterialLibrary.
template <>
struct FieldCodec<MaterialPtr> {
  static nlohmann::json Write(const MaterialPtr& material);
  static void Read(const nlohmann::json& j, MaterialPtr& material, FieldContext& ctx);
};

}  // namespace hc
