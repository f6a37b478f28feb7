/*
 * Ties a material's JSON field names to the members they fill.
 */
#include "engine/render/material.h"

namespace hc {

void Material::Describe(RecordBuilder<Material>& b) {
  b.Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture);
}

}  // namespace hc
