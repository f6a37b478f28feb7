#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/player_customization.h"
#include "game/shop/shop_data.h"


namespace ShopUpgradeSystem {

class SaveLoadData;

// One character of the shop's stage: the scene object of its model.
struct Car {
  hc::Ref<hc::GameObject> item;

  static void Describe(hc::RecordBuilder<Car>& b);
};

// The shop screen: browse the characters on the stage with their rating bars and price, buy one
// with coins or unlock it by a rewarded video, select the one to play with, earn coins by a
// video, and choose, buy or video-unlock the glasses, hats and masks the shown character wears.
// Choices reach play through the preferences; character ownership persists in the shop data.
class ShopUI : public hc::Component {
 public:
  static hc::Ref<ShopUI> ins;

  hc::Ref<SaveLoadData> saveLoadData;
  std::vector<Car> carList;  // same length and order as shopData.shopItems
  ShopData shopData;
  std::int32_t watchVideoReward = 1000;
  hc::Ref<hc::Text> unlockBtnText;
  std::vector<hc::Ref<hc::Text>> totalCoinsText;
  hc::Ref<hc::Image> LockImage;
  hc::Ref<hc::Image> UnLockImage;
  hc::Ref<hc::Image> imgHandling;
  hc::Ref<hc::Image> imgBrake;
  hc::Ref<hc::Image> imgAcceleration;
  hc::Ref<hc::Image> imgSpeed;
  hc::Ref<hc::GameObject> drivenowbtn;
  hc::Ref<hc::GameObject> TalaImg;  // the lock overlay
  hc::Ref<hc::GameObject> pnlNotEnough;
  hc::Ref<hc::GameObject> watchVideoUnlockCarBtn;
  hc::Ref<hc::Button> unlockBtn;
  hc::Ref<hc::Button> nextBtn;
  hc::Ref<hc::Button> previousButton;
  hc::Ref<hc::Button> AccPlaybtn;
  hc::Ref<hc::Button> AccUnlockByVideo;
  hc::Ref<hc::Text> AccSelectBtnText;
  hc::Ref<hc::GameObject> GlassesTab;
  hc::Ref<hc::GameObject> HatTab;
  hc::Ref<hc::GameObject> MaskTab;
  // Runtime.
  int currentIndex = 0;
  int selectedIndex = 0;
  bool yesSelected = false;
  int currentGlassesAccIndex = 0;
  int currentHatsAccIndex = 0;
  int currentMasksAccIndex = 0;

  void Awake() override;
  void Start() override;

  // Characters.
  void UnlockSelectButton();
  void NextButton();
  void PreviousButton();
  void ChangeCharacter(int index);
  void WatchvideoUnlockCar();
  void WatchVideoForCoins();
  void LoadScene(int i);

  // Accessories of the shown character.
  void changeGlasses(int Index);
  void changeHats(int Index);
  void changeMasks(int Index);
  void unlockAccByCash();
  void UnlockAccByVideo();

  void UpdateCoins();
  void ButtonSound();
  void UnlockButtonStatus();
  void SetCarInfo();
  void CheckUnlockedAcc();
  // The grants of the two video offers; the ad shown after them gets this empty callback.
  std::function<void()> RewardedVideoComplete();
  std::function<void()> WatchAdCompleted();

  // The customisation of the model on show, looked up afresh; null without one.
  PlayerCustomization* ShownCustomization() const;
  // Characters that can be browsed: those with both a model and a shop item.
  int ItemCount() const;
  // The accessory of a kind shown on this visit.
  int CurrentAccessory(AccessoryKind kind) const;

 private:
  void RefreshCoinLabels();
  void SelectShown();
  void ShowOnlyModel(int index);
  void ShowAccessoryOwned(bool owned, std::int32_t price);

  // The three kinds of accessory behave alike; each has its list on the model, its chooser, its
  // current index on this visit, its tab and its stored choice.
  struct KindParts {
    std::vector<ItemsOfModification> PlayerCustomization::*items;
    void (PlayerCustomization::*select)(int);
    int* current;
    const hc::Ref<hc::GameObject>& tab;
    const char* key;
  };
  KindParts Parts(AccessoryKind kind);
  void ChangeAccessory(AccessoryKind kind, int index);

  // The record the scene configured: it fills in characters that a stored file lacks.
  ShopData configured_;
};

}  // namespace ShopUpgradeSystem
