#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

// One playable character's look on a model that carries all of them: the renderer of its body
// and the material the body is drawn with.
struct Skin {
  hc::Ref<hc::MeshRenderer> rendBody;
  hc::MaterialPtr matBody;

  static void Describe(hc::RecordBuilder<Skin>& b);
};

// Shows the skin of the selected character, at creation, and hides the others.
class PlayerSkinHandler : public hc::Component {
 public:
  std::vector<Skin> skins;  // in character-index order
  int skinIndex = 0;

  void Awake() override;

  void Init();
};
