#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_members.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/util/destroy_game_object.h"

// How a RandomNPC chooses its look: one of several bodies, or one of several materials.
enum class SkinType : int { Mesh = 0, Mat = 1 };
constexpr auto MembersOf(SkinType) {
  return std::to_array<hc::EnumMember<SkinType>>({{SkinType::Mesh, "Mesh"}, {SkinType::Mat, "Mat"}});
}

// Gives a city character a random look when it starts: with Mesh, one of `npcSkin` is the
// active body (and the traffic remover watches that body); with Mat, `rend` wears one of
// `npcSkinsMat`.
class RandomNPC : public hc::Component {
 public:
  SkinType skinType = SkinType::Mesh;
  std::vector<hc::Ref<hc::GameObject>> npcSkin;
  std::vector<hc::MaterialPtr> npcSkinsMat;
  hc::Ref<hc::Renderer> rend;

  void Start() override;

 private:
  hc::Ref<DestroyGameObject> destroyGameObject;
};
