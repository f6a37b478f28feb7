#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/render/mesh.h"

namespace hc {

// A mesh field is written as the mesh's name in the MeshLibrary ("Box", or a name a mesh built
// by code was added under), or null.
template <>
struct FieldCodec<MeshPtr> {
  static nlohmann::json Write(const MeshPtr& mesh);
  static void Read(const nlohmann::json& j, MeshPtr& mesh, FieldContext& ctx);
};

}  // namespace hc
