/*
 * Runs the shop screen: it shows one character model at a time, sells or selects it, and tries
 * accessories on the shown model. Awake keeps a copy of the configured record; Start then loads
 * the saved one, fills its gaps from that copy and draws the first state. After that the button
 * handlers work through currentIndex, refreshing model, rating bars and buttons from the item at
 * that index. Coins and the selection live in GlobalPrefs, character ownership in shopData, saved
 * through saveLoadData, and accessory choices in hc::Prefs.
 */
#include "game/shop/shop_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/core/global_prefs.h"
#include "game/frontend/sound_manager.h"
#include "game/services/rewarded_offer.h"
#include "game/shop/player_customization.h"
#include "game/shop/save_load_data.h"
#include "kits/tween/tweens.h"

namespace ShopUpgradeSystem {

hc::Ref<ShopUI> ShopUI::ins;

namespace {

constexpr float kBarSeconds = 1.0f;
constexpr float kCoinRollSeconds = 3.0f;

// SetActive, SetText and SetInteractable accept an unset reference and do nothing, so a scene may
// leave out a label or button without each caller testing for it.
void SetActive(const hc::Ref<hc::GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

void SetActive(const hc::Ref<hc::Button>& button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

void SetText(const hc::Ref<hc::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetInteractable(const hc::Ref<hc::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

bool ActiveInHierarchy(const hc::Ref<hc::GameObject>& obj) { return obj && obj->activeInHierarchy(); }

std::string PriceLabel(std::int32_t price) { return "Buy: " + std::to_string(price); }

// Gives null for an index outside the list, such as -1, or 3 in a list of 3, so callers can pass a
// stored index unchecked and test the result.
ItemsOfModification* ItemAt(std::vector<ItemsOfModification>& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? &items[index] : nullptr;
}

}  // namespace

void Car::Describe(hc::RecordBuilder<Car>& b) { b.Field("item", &Car::item); }

void ShopUI::Awake() {
  ins = this;
  // Taken before Start, because loading there can replace shopData with a shorter list.
  configured_ = shopData;
}

// With 3 items in the file and 5 configured, entries 3 and 4 are appended and the loaded three
// stay as they are. Only then is the stored selection checked, since ItemCount depends on the
// filled list. An empty shop hides the models and stops before the calls that need an item.
void ShopUI::Start() {
  // A file that could not be loaded has been reported (and set aside when it was damaged); the
  // screen goes on with the record in memory rather than leaving the player a dead shop.
  if (!saveLoadData) {
    hc::log::EngineError("shop: no SaveLoadData is configured; purchases on this visit are not saved");
  } else if (hc::Status ready = saveLoadData->Initialize(); !ready) {
    hc::log::EngineError("shop: " + ready.Message() + "; the shop goes on with the record it holds");
  }
  // Characters a stored file lacks (one from before the cast grew, or a hand-edited one) come
  // from the configured record, so that every model on the stage has an item.
  for (std::size_t i = shopData.shopItems.size(); i < configured_.shopItems.size(); ++i)
    shopData.shopItems.push_back(configured_.shopItems[i]);

  currentIndex = selectedIndex = GlobalPrefs::SelectedCar();
  if (currentIndex < 0 || currentIndex >= ItemCount()) {
    hc::log::EngineError(fmt::format("shop: the selected character {} is not one of the {} on the stage; "
                                     "the first is shown", currentIndex, ItemCount()));
    currentIndex = selectedIndex = 0;
  }
  RefreshCoinLabels();
  hc::Ref<ShopUI> self(this);
  if (unlockBtn) unlockBtn->onClick.AddListener([self] { if (self) self->UnlockSelectButton(); });
  if (nextBtn) nextBtn->onClick.AddListener([self] { if (self) self->NextButton(); });
  if (previousButton) previousButton->onClick.AddListener([self] { if (self) self->PreviousButton(); });
  if (currentIndex == 0) SetInteractable(previousButton, false);
  if (currentIndex + 1 >= ItemCount()) SetInteractable(nextBtn, false);
  ShowOnlyModel(currentIndex);
  if (ItemCount() == 0) return;
  UnlockButtonStatus();
  SetCarInfo();
  CheckUnlockedAcc();
}

int ShopUI::ItemCount() const {
  // With 6 models and 5 items the count is 5, so an index from 0 up to but not including it is
  // valid in both lists.
  return static_cast<int>(std::min(carList.size(), shopData.shopItems.size()));
}

PlayerCustomization* ShopUI::ShownCustomization() const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(carList.size())) return nullptr;
  hc::GameObject* model = carList[currentIndex].item.get();
  return model ? model->GetComponent<PlayerCustomization>() : nullptr;
}

void ShopUI::ButtonSound() { SoundManager::Ins()->PlaySoundFX("ButtonSound"); }

void ShopUI::RefreshCoinLabels() {
  const std::string coins = std::to_string(GlobalPrefs::TotalCoins());
  for (const hc::Ref<hc::Text>& label : totalCoinsText) SetText(label, coins);
}

void ShopUI::UpdateCoins() {
  const std::string coins = std::to_string(GlobalPrefs::TotalCoins());
  for (const hc::Ref<hc::Text>& label : totalCoinsText) {
    if (!label) continue;
    // The label gets the final number at once, then the tween plays over it for three seconds.
    label->text = coins;
    hc::Ref<hc::Text> target = label;
    hc::tween::Text(target.get(), coins, kCoinRollSeconds,
                    [target](const std::string& t) {
                      if (target) target->text = t;
                    },
                    {.richText = true, .scramble = true});
  }
}

// Hiding all before showing one leaves a single model active; an index outside the list leaves
// none.
void ShopUI::ShowOnlyModel(int index) {
  for (const Car& car : carList) SetActive(car.item, false);
  if (index >= 0 && index < static_cast<int>(carList.size())) SetActive(carList[index].item, true);
}

// Writes the look of an owned, selected item without testing isUnlocked. Handlers that move
// between characters therefore call UnlockButtonStatus afterwards, which puts back the price and
// lock image for one not yet bought.
void ShopUI::SelectShown() {
  SetText(unlockBtnText, "Selected");
  selectedIndex = currentIndex;
  GlobalPrefs::setSelectedCar(currentIndex);
  SetInteractable(unlockBtn, false);
  if (unlockBtn && UnLockImage) unlockBtn->sprite = UnLockImage->sprite;
  SetActive(drivenowbtn, true);
  SetActive(TalaImg, false);
}

void ShopUI::UnlockButtonStatus() {
  if (currentIndex < 0 || currentIndex >= ItemCount()) return;
  const ShopItem& item = shopData.shopItems[currentIndex];
  if (item.isUnlocked) {
    // selectedIndex has to be up to date here: it decides between a disabled "Selected" and an
    // enabled "Select".
    SetInteractable(unlockBtn, currentIndex != selectedIndex);
    SetText(unlockBtnText, currentIndex == selectedIndex ? "Selected" : "Select");
    if (unlockBtn && UnLockImage) unlockBtn->sprite = UnLockImage->sprite;
    SetActive(drivenowbtn, true);
    SetActive(TalaImg, false);
    SetActive(watchVideoUnlockCarBtn, false);
  } else {
    SetInteractable(unlockBtn, true);
    SetText(unlockBtnText, PriceLabel(item.unlockCost));
    if (unlockBtn && LockImage) unlockBtn->sprite = LockImage->sprite;
    SetActive(drivenowbtn, false);
    SetActive(TalaImg, true);
    SetActive(watchVideoUnlockCarBtn, true);
  }
}

void ShopUI::SetCarInfo() {
  if (currentIndex < 0 || currentIndex >= ItemCount()) return;
  const ShopItem& item = shopData.shopItems[currentIndex];
  const std::pair<const hc::Ref<hc::Image>*, float> bars[] = {
      {&imgHandling, item.handling}, {&imgBrake, item.brake}, {&imgSpeed, item.speed},
      {&imgAcceleration, item.acceleration}};
  for (const auto& [bar, fill] : bars) {
    // This copy is what the callback holds and tests on each step. A bar showing 0.4 with a rating
    // of 0.9 runs from 0.4 to 0.9 in one second rather than starting again from empty.
    hc::Ref<hc::Image> image = *bar;
    if (!image) continue;
    hc::tween::FillAmount(image.get(), image->fillAmount(), fill, kBarSeconds, [image](float f) {
      if (image) image->setFillAmount(f);
    });
  }
}

void ShopUI::NextButton() {
  ButtonSound();
  if (currentIndex >= ItemCount() - 1) return;
  ShowOnlyModel(currentIndex + 1);
  currentIndex += 1;
  hc::log::Info(std::to_string(currentIndex) + "-----00000000");
  SetCarInfo();
  SelectShown();
  if (currentIndex + 1 == ItemCount()) SetInteractable(nextBtn, false);
  if (previousButton && !previousButton->interactable) SetInteractable(previousButton, true);
  UnlockButtonStatus();
}

void ShopUI::PreviousButton() {
  ButtonSound();
  if (currentIndex <= 0) return;
  ShowOnlyModel(currentIndex - 1);
  currentIndex -= 1;
  SetCarInfo();
  SelectShown();
  if (currentIndex == 0) SetInteractable(previousButton, false);
  if (nextBtn && !nextBtn->interactable) SetInteractable(nextBtn, true);
  UnlockButtonStatus();
}

void ShopUI::ChangeCharacter(int index) {
  ButtonSound();
  if (index < 0 || index >= ItemCount()) return;
  currentIndex = index;
  ShowOnlyModel(index);
  SetCarInfo();
  SelectShown();
  UnlockButtonStatus();
}

// A price equal to the balance is affordable: 300 coins against 300 leave 0. With too few coins
// the panel opens and nothing is bought. An item already owned skips payment and saving and goes
// straight to SelectShown.
void ShopUI::UnlockSelectButton() {
  ButtonSound();
  yesSelected = false;
  if (currentIndex < 0 || currentIndex >= ItemCount()) return;
  ShopItem& item = shopData.shopItems[currentIndex];
  if (item.isUnlocked) {
    yesSelected = true;
  } else if (GlobalPrefs::TotalCoins() < item.unlockCost) {
    SetActive(pnlNotEnough, true);
    return;
  } else {
    GlobalPrefs::setTotalCoins(GlobalPrefs::TotalCoins() - item.unlockCost);
    RefreshCoinLabels();
    yesSelected = true;
    item.isUnlocked = true;
    // The coins are spent and the character is owned in memory whatever the save does; a failed
    // save has been reported, and the steps after it are skipped.
    if (saveLoadData && !saveLoadData->SaveData()) return;
    SetActive(watchVideoUnlockCarBtn, false);
  }
  if (yesSelected) SelectShown();
}

// Runs as the reward of the video offer. It repeats the steps of SelectShown and marks the item
// owned before saving, so that the file includes it. The save result is not looked at; after a
// failure the character is still owned in memory.
std::function<void()> ShopUI::WatchAdCompleted() {
  if (currentIndex < 0 || currentIndex >= ItemCount()) return {};
  SetText(unlockBtnText, "Selected");
  selectedIndex = currentIndex;
  GlobalPrefs::setSelectedCar(currentIndex);
  SetInteractable(unlockBtn, false);
  if (unlockBtn && UnLockImage) unlockBtn->sprite = UnLockImage->sprite;
  SetActive(drivenowbtn, true);
  SetActive(watchVideoUnlockCarBtn, false);
  SetActive(TalaImg, false);
  shopData.shopItems[currentIndex].isUnlocked = true;
  if (saveLoadData) saveLoadData->SaveData();
  return {};
}

void ShopUI::WatchvideoUnlockCar() {
  RunRewardedOffer([this] { WatchAdCompleted(); });
}

std::function<void()> ShopUI::RewardedVideoComplete() {
  SetActive(pnlNotEnough, false);
  // The coins go in before UpdateCoins, which reads the new total back from GlobalPrefs.
  GlobalPrefs::addTotalCoins(watchVideoReward);
  UpdateCoins();
  return {};
}

void ShopUI::WatchVideoForCoins() {
  ButtonSound();
  RunRewardedOffer([this] { RewardedVideoComplete(); });
}

// The argument is an offset from the active scene's build index: from scene 3, 1 loads 4 and -1
// loads 2.
void ShopUI::LoadScene(int i) {
  ButtonSound();
  hc::SceneManager::LoadScene(hc::SceneManager::GetActiveScene()->buildIndex() + i);
}

// The price is used only when owned is false, so callers with nothing to sell pass 0.
void ShopUI::ShowAccessoryOwned(bool owned, std::int32_t price) {
  SetActive(AccPlaybtn, owned);
  SetActive(AccUnlockByVideo, !owned);
  SetText(AccSelectBtnText, owned ? "Selected" : PriceLabel(price));
}

// Gathers what differs between the kinds, so that callers can share one loop body. The current
// pointer leads to this object's own index member, so writing through it moves the choice. Masks
// leaves the switch and uses the last return, which gives every path a result.
ShopUI::KindParts ShopUI::Parts(AccessoryKind kind) {
  switch (kind) {
    case AccessoryKind::Glasses:
      return {&PlayerCustomization::glasses, &PlayerCustomization::SelectGlasses, &currentGlassesAccIndex,
              GlassesTab, AccessoryChoice::kGlasses};
    case AccessoryKind::Hats:
      return {&PlayerCustomization::hats, &PlayerCustomization::SelectHats, &currentHatsAccIndex, HatTab,
              AccessoryChoice::kHats};
    case AccessoryKind::Masks:
      break;
  }
  return {&PlayerCustomization::masks, &PlayerCustomization::SelectMask, &currentMasksAccIndex, MaskTab,
          AccessoryChoice::kMasks};
}

int ShopUI::CurrentAccessory(AccessoryKind kind) const {
  switch (kind) {
    case AccessoryKind::Glasses:
      return currentGlassesAccIndex;
    case AccessoryKind::Hats:
      return currentHatsAccIndex;
    case AccessoryKind::Masks:
      break;
  }
  return currentMasksAccIndex;
}

void ShopUI::CheckUnlockedAcc() {
  if (PlayerCustomization* shown = ShownCustomization()) {
    for (AccessoryKind accessory : kAccessoryKinds) {
      const KindParts kind = Parts(accessory);
      // A missing preference counts as 0, the first item. The stored item can be marked owned
      // because the methods below store an index only for an unlocked item.
      const int stored = hc::Prefs::GetInt(kind.key, 0);
      if (ItemsOfModification* item = ItemAt(shown->*kind.items, stored)) item->isUnlocked = true;
      (shown->*kind.select)(stored);
    }
  }
  ShowAccessoryOwned(true, 0);
}

// Trying on comes first: the model and the current index change even for a locked item, whose
// price is then shown. Only an owned item is stored, so a preview does not become the stored
// choice. An index outside the list stops before the buttons and the preference.
void ShopUI::ChangeAccessory(AccessoryKind accessory, int index) {
  PlayerCustomization* shown = ShownCustomization();
  if (!shown) return;
  const KindParts kind = Parts(accessory);
  (shown->*kind.select)(index);
  *kind.current = index;
  ItemsOfModification* item = ItemAt(shown->*kind.items, index);
  if (!item) return;
  ShowAccessoryOwned(item->isUnlocked, item->Price);
  if (item->isUnlocked) hc::Prefs::SetInt(kind.key, index);
}

void ShopUI::changeGlasses(int Index) { ChangeAccessory(AccessoryKind::Glasses, Index); }
void ShopUI::changeHats(int Index) { ChangeAccessory(AccessoryKind::Hats, Index); }
void ShopUI::changeMasks(int Index) { ChangeAccessory(AccessoryKind::Masks, Index); }

void ShopUI::unlockAccByCash() {
  PlayerCustomization* shown = ShownCustomization();
  if (!shown) return;
  const std::int32_t coins = GlobalPrefs::TotalCoins();
  // The kind on show is the one whose tab is active; the first affordable one in kind order wins.
  for (AccessoryKind accessory : kAccessoryKinds) {
    const KindParts kind = Parts(accessory);
    ItemsOfModification* item = ItemAt(shown->*kind.items, *kind.current);
    // A purchase needs an item at the current index, enough coins and an active tab. With 250
    // coins and a price of 200 the balance becomes 50.
    if (!item || coins < item->Price || !ActiveInHierarchy(kind.tab)) continue;
    GlobalPrefs::setTotalCoins(coins - item->Price);
    RefreshCoinLabels();
    item->isUnlocked = true;
    hc::Prefs::SetInt(kind.key, *kind.current);
    ShowAccessoryOwned(true, item->Price);
    return;
  }
  SetActive(pnlNotEnough, true);
}

void ShopUI::UnlockAccByVideo() {
  if (PlayerCustomization* shown = ShownCustomization()) {
    for (AccessoryKind accessory : kAccessoryKinds) {
      const KindParts kind = Parts(accessory);
      ItemsOfModification* item = ItemAt(shown->*kind.items, *kind.current);
      if (!item) continue;
      item->isUnlocked = true;
      hc::Prefs::SetInt(kind.key, *kind.current);
    }
  }
  ShowAccessoryOwned(true, 0);
}

}  // namespace ShopUpgradeSystem
