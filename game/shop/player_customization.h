#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_members.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"

// One accessory of a shop list: its object on the model, its price and whether the player owns
// it (in memory, for one visit of the shop).
struct ItemsOfModification {
  hc::Ref<hc::GameObject> Obj;
  std::int32_t Price = 250;
  bool isUnlocked = false;

  static void Describe(hc::RecordBuilder<ItemsOfModification>& b);
};

// The accessories a character model of the shop's stage can wear: one list per kind, the list
// position being the accessory's index in the stored choices. It shows the stored choices on the
// first frame and switches the shown accessory of a kind when the shop asks.
class PlayerCustomization : public hc::Component {
 public:
  std::vector<ItemsOfModification> glasses;
  std::vector<ItemsOfModification> hats;
  std::vector<ItemsOfModification> masks;

  void Start() override;

  // Show item `Index` of the kind and hide the others; stored choices and owned flags stay.
  void SelectGlasses(int Index);
  void SelectHats(int Index);
  void SelectMask(int Index);
  // Shows the stored choice of each kind; the other items keep the visibility they have.
  void LoadCustomization();
};

// The three kinds of accessory, in the order the shop treats them.
enum class AccessoryKind { Glasses = 0, Hats = 1, Masks = 2 };
constexpr auto MembersOf(AccessoryKind) {
  return std::to_array<hc::EnumMember<AccessoryKind>>({
      {AccessoryKind::Glasses, "Glasses"},
      {AccessoryKind::Hats, "Hats"},
      {AccessoryKind::Masks, "Masks"},
  });
}
inline constexpr AccessoryKind kAccessoryKinds[] = {AccessoryKind::Glasses, AccessoryKind::Hats, AccessoryKind::Masks};

// The stored accessory choices, one preference key per kind, read with 0 as the default.
namespace AccessoryChoice {
inline constexpr const char* kGlasses = "GlassesIndex";
inline constexpr const char* kHats = "HatsIndex";
inline constexpr const char* kMasks = "MasksIndex";
}  // namespace AccessoryChoice
