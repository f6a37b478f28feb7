/*
 * Writes a material as its name alone and reads it back through MaterialLibrary, so the material's
 * own fields are not stored here; no material becomes JSON null.
 */
#include "engine/render/material_codec.h"

#include "engine/render/material_library.h"

namespace hc {

nlohmann::json FieldCodec<MaterialPtr>::Write(const MaterialPtr& material) {
  return material ? nlohmann::json(material->name) : nlohmann::json(nullptr);
}

void FieldCodec<MaterialPtr>::Read(const nlohmann::json& j, MaterialPtr& material, FieldContext&) {
  if (j.is_null()) {
    material = nullptr;
    return;
  }
  if (!j.is_string()) detail::ThrowFieldError("a material name or null", j);
  material = MaterialLibrary::Find(j.get<std::string>());
}

}  // namespace hc
