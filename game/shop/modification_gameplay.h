#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

// The accessories on the hero in play, in the shop lists' index order: on the first frame each
// kind shows only its stored choice.
class ModificationGameplay : public hc::Component {
 public:
  std::vector<hc::Ref<hc::GameObject>> glasses;
  std::vector<hc::Ref<hc::GameObject>> hats;
  std::vector<hc::Ref<hc::GameObject>> masks;

  void Start() override;

  void GlassesCheck();
  void MaskCheck();
  void HatCheck();
};
