#pragma once

#include <string>

#include "engine/render/material.h"

namespace hc {

// The current engine's shared materials, by name.
class MaterialLibrary {
 public:
  // A material added under that name, else the one described by materials/<name>.json under the
  // assets root. A name with neither (or a damaged file) gets a plain white material of that
  // name, so that the scene still draws; the reason is logged once per name.
  static MaterialPtr Find(const std::string& name);
  // Makes a material findable by its name; one already known by that name stays and is returned.
  static MaterialPtr Add(Material material);
  // The plain white lit material drawn when a renderer has none.
  static const MaterialPtr& Default();
};

}  // namespace hc
