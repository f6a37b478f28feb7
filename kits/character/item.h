#pragma once

#include <array>
#include <string>

#include "engine/core/enum_members.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "kits/character/damage.h"

namespace hc::character {

enum class ItemType : int { Melee = 0, Shooter = 1, Consumable = 2 };
constexpr auto MembersOf(ItemType) {
  return std::to_array<EnumMember<ItemType>>({
      {ItemType::Melee, "Melee"},
      {ItemType::Shooter, "Shooter"},
      {ItemType::Consumable, "Consumable"},
  });
}

// One thing the character carries: a melee weapon, a gun or a consumable.
struct Item {
  int id = 0;
  std::string name;
  ItemType type = ItemType::Melee;
  // What a hit with it does.
  Damage damage;
  // Reach of a shot, metres (guns).
  float range = 100;
  // Shots per second (guns).
  float fireRate = 4;
  // Animator states played when it is taken out and put away; empty plays nothing.
  std::string equipAnimation;
  std::string unequipAnimation;
  // Its model in the character's hand, shown while it is equipped.
  Ref<GameObject> model;
  // Guns: the animator state a shot plays (empty: the shooter's own), the end of the barrel in
  // the model's space, and the effect made there at every shot (a template; empty for none).
  std::string shotAnimation;
  Vec3 muzzle{0, 0, 0};
  std::string muzzleFlash;

  static void Describe(RecordBuilder<Item>& b) {
    b.Field("id", &Item::id)
        .Field("name", &Item::name)
        .Field("type", &Item::type)
        .Field("damage", &Item::damage)
        .Field("range", &Item::range)
        .Field("fireRate", &Item::fireRate)
        .Field("equipAnimation", &Item::equipAnimation)
        .Field("unequipAnimation", &Item::unequipAnimation)
        .Field("model", &Item::model)
        .Field("shotAnimation", &Item::shotAnimation)
        .Field("muzzle", &Item::muzzle)
        .Field("muzzleFlash", &Item::muzzleFlash);
  }
};

}  // namespace hc::character
