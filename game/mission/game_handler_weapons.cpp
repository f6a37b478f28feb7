// The mission controller's weapon operations: stepping through the active character's inventory
// (melee first, then its items in order), the rifle toggle, and the rewarded gun unlock.
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "game/mission/game_handler.h"
#include "game/services/rewarded_offer.h"

namespace {
// How long the next-weapon button rests after a switch, so that one press is one switch.
constexpr float kSwitchRestSeconds = 1;
constexpr int kEquipArea = 0;
constexpr int kMelee = -1;
}  // namespace

// Moves by the given number of places through bare hands (-1) and the items, wrapping at both
// ends. With three items, +1 from index 2 gives 3, past the end, and returns to bare hands; -1
// from bare hands gives -2 and goes to index 2. Without an inventory the last index is -1, so the
// result is bare hands.
void GameHandler::ChangeWeapon(int next) {
  hc::character::ItemManager* inventory = itemManager.get();
  if (inventory) inventory->UnequipCurrentItem(kEquipArea, false);
  currentWeapon += next;
  const int last = inventory ? static_cast<int>(inventory->items.size()) - 1 : -1;
  if (currentWeapon > last) {
    currentWeapon = kMelee;
    EquipMelee();
  } else {
    if (currentWeapon <= -2) currentWeapon = last;
    if (currentWeapon < 0) {
      EquipMelee();
    } else {
      EquipWeapon(currentWeapon);
    }
  }
  // Icons are shifted by one, with bare hands at 0; currentWeapon is at least -1 here, so the cast
  // cannot wrap.
  const std::size_t icon = static_cast<std::size_t>(currentWeapon + 1);
  if (imgWeaponIcon && icon < spWeaponIcons.size()) imgWeaponIcon->sprite = spWeaponIcons[icon];
  if (btnNextWeapon) btnNextWeapon->interactable = false;
  hc::log::Info(std::to_string(currentWeapon));
  // The call goes by name, so the string must keep matching the method that enables the button
  // again.
  Invoke("ActiveWeaponsAgain", kSwitchRestSeconds);
}

void GameHandler::SelectWeapon(int slot) {
  // The disabled button doubles as the sign that a switch is resting; without a button there is no
  // rest.
  if (btnNextWeapon && !btnNextWeapon->interactable) return;
  const int wanted = slot - 1;
  if (wanted == currentWeapon) return;
  const hc::character::ItemManager* inventory = itemManager.get();
  const int last = inventory ? static_cast<int>(inventory->items.size()) - 1 : -1;
  if (wanted < kMelee || wanted > last) return;
  // Passing the difference lands exactly on the checked target: slot 3 is index 2, reached from
  // index 0 with +2.
  ChangeWeapon(wanted - currentWeapon);
}

void GameHandler::EquipMelee() {
  if (hc::character::ItemManager* inventory = itemManager.get())
    inventory->UnequipCurrentItem(kEquipArea, false);
  currentWeapon = kMelee;
}

void GameHandler::EquipWeapon(int index) {
  hc::character::ItemManager* inventory = itemManager.get();
  if (!inventory || index < 0 || index >= static_cast<int>(inventory->items.size())) return;
  inventory->EquipItemToCurrentSlot(inventory->items[static_cast<std::size_t>(index)], kEquipArea, false);
}

// Toggles between the first item and bare hands; from a later item it goes to the first.
void GameHandler::ChangetoRifle() {
  if (hc::character::ItemManager* inventory = itemManager.get())
    inventory->UnequipCurrentItem(kEquipArea, false);
  if (currentWeapon != 0) {
    currentWeapon = 0;
    if (flybtn) flybtn->interactable = false;
    EquipWeapon(0);
  } else {
    currentWeapon = kMelee;
    if (flybtn) flybtn->interactable = true;
  }
}

void GameHandler::ActiveWeaponsAgain() {
  if (btnNextWeapon) btnNextWeapon->interactable = true;
}

void GameHandler::RewardForGunUnlock() {
  RunRewardedOffer([this] { GunUnLock(); });
}

std::function<void()> GameHandler::GunUnLock() {
  ChangeWeapon(1);
  for (const hc::Ref<hc::GameObject>& pickUp : RewardGunObjects)
    if (pickUp) pickUp->SetActive(false);
  return [] {};
}
