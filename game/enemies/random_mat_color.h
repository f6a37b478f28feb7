#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

// Paints a vehicle body with one of `bodyColors` (texture names) when it starts, on a material
// of its own renderer's own, and shows `destroyedTex` once the vehicle is wrecked.
class RandomMatColor : public hc::Component {
 public:
  std::vector<std::string> bodyColors;
  std::string destroyedTex;

  void Start() override;
  // The wreck's burnt look; called by the vehicle's explosion.
  void DestoryMatColor();

  const hc::Material* material() const { return mat.get(); }

 private:
  hc::MaterialPtr mat;
};
