#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

// Gives a vehicle body's renderer (on the same object) a texture drawn at random from
// `bodyColors` at start, on a material of its own so that other vehicles keep theirs, and swaps
// in the burnt `destroyedTex` when the vehicle is wrecked.
class RandomMatColor final : public hc::Component {
 public:
  std::vector<std::string> bodyColors;  // texture names
  std::string destroyedTex;

  // The body's own material; null without a renderer.
  hc::Material* mat() const;

  // Spelled so by the explosion that calls it.
  void DestoryMatColor();

  void Start() override;
};
