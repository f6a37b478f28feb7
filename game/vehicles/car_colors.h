#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

// Tints a vehicle's two body plates from a palette: the skin plate gets a material of its own
// at creation; the face plate is tinted through its shared material, so every renderer sharing
// it changes too.
class CarColors : public hc::Component {
 public:
  hc::Ref<hc::MeshRenderer> skinPlate;
  hc::Ref<hc::MeshRenderer> facePlate;
  std::vector<hc::MaterialPtr> skinColors;
  // The colour shown: an index into `skinColors`.
  std::int32_t skinColorCurrentIndex = 0;
  std::int32_t skinColorOldIndex = 0;

  void Awake() override;
  void Update() override;

 private:
  hc::MaterialPtr skinMat;
  hc::MaterialPtr faceMat;
};
