/*
 * Drives the whole shop screen headless: browsing characters, buying with coins or videos, trying
 * on accessories, and restoring everything on a later visit. Open builds the models, buttons and
 * labels, connects ShopUI and SaveLoadData to each other and runs the start-up; the tests then
 * click or call the screen and read labels, coins, preferences and the file. Character ownership
 * lives in the JSON file, while an accessory is remembered only as the stored choice of its kind.
 * Leave followed by Open imitates a return to the shop, since preferences and file outlast the
 * objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/core/global_prefs.h"
#include "game/game_types.h"
#include "game/shop/player_customization.h"
#include "game/shop/save_load_data.h"
#include "game/shop/shop_ui.h"
#include "kits/ads/ads.h"
#include "tests/support/configured_component.h"
#include "tests/support/temp_folder.h"

namespace ShopUpgradeSystem {
namespace {

namespace fs = std::filesystem;

// An ad service that runs a check at the moment an ad is asked to show, to see what the grant
// had done by then.
class WatchingAds final : public hc::ads::AdService {
 public:
  // Decides which ad a reward uses: the rewarded video when true, the rewarded interstitial when
  // false.
  bool videoReady = true;
  std::vector<std::string> shown;
  std::function<void()> atShow;

  void Initialize() override {}
  void ShowBanner(hc::ads::BannerPosition, hc::ads::BannerType) override {}
  void HideBanner() override {}
  void ShowMediumRectangle(hc::ads::BannerPosition) override {}
  void HideMediumRectangle() override {}
  // The closing callbacks are never called, here or in the rewarded ads below, so a reward that
  // waited for the ad to close would not arrive in these tests.
  void ShowInterstitial(hc::ads::AdClosed) override { Show("interstitial"); }
  bool IsRewardedVideoReady() override { return videoReady; }
  void ShowRewardedVideo(hc::ads::AdClosed) override { Show("rewarded video"); }
  void ShowRewardedInterstitial(hc::ads::AdClosed) override { Show("rewarded interstitial"); }

 private:
  // Runs the check inside the game's own call, so it sees the state at the moment of the ad and
  // not after the call has returned.
  void Show(const std::string& what) {
    shown.push_back(what);
    if (atShow) atShow();
  }
};

// The shop's accessory lists on one model: index 0 is free and owned, the others cost.
constexpr int kPrices[] = {0, 250, 500};

// Plain pointers to one character on the stage and its accessories; the objects are destroyed
// through the engine in Leave, not by this struct.
struct Model {
  hc::GameObject* root;
  PlayerCustomization* customization;
  std::vector<hc::GameObject*> glasses, hats, masks;
};

// Keeps pointers to the objects a test clicks or reads. They are set by Open, so nothing but the
// preferences and the ad service can be used before it.
class ShopScreen : public ::testing::Test {
 protected:
  ShopScreen() {
    RegisterGameTypes();
    hc::DataFolder::Set(temp.Path());
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    auto service = std::make_unique<WatchingAds>();
    // Taken before the move, because the ads kit owns the service afterwards.
    ads = service.get();
    hc::ads::Ads::SetService(std::move(service));
  }
  ~ShopScreen() override { hc::ads::Ads::SetService(nullptr); }

  // The screen with `owned.size()` characters costing 1000 each but those owned, and the stage's
  // models with their accessories; it runs its start-up.
  void Open(std::vector<bool> owned = {true, false, false}) {
    models.clear();
    // The models come first, as the screen's list of characters refers to their roots.
    for (std::size_t i = 0; i < owned.size(); ++i) models.push_back(MakeModel(static_cast<int>(i)));
    auto* go = hc::GameObject::Create("Shop");
    // Puts a named object under the shop, so destroying the shop in Leave removes all of its
    // parts.
    auto child = [&](const std::string& name) {
      hc::GameObject* c = hc::GameObject::Create(name);
      c->transform()->SetParent(go->transform());
      return c;
    };
    unlockBtn = child("Unlock")->AddComponent<hc::Button>();
    nextBtn = child("Next")->AddComponent<hc::Button>();
    previousBtn = child("Previous")->AddComponent<hc::Button>();
    accPlay = child("AccPlay")->AddComponent<hc::Button>();
    accVideo = child("AccVideo")->AddComponent<hc::Button>();
    unlockLabel = child("UnlockLabel")->AddComponent<hc::Text>();
    accLabel = child("AccLabel")->AddComponent<hc::Text>();
    coinsLabel = child("Coins")->AddComponent<hc::Text>();
    lockSprite = child("LockSprite")->AddComponent<hc::Image>();
    lockSprite->sprite = "lock";
    ownedSprite = child("OwnedSprite")->AddComponent<hc::Image>();
    ownedSprite->sprite = "rounded";
    bar = child("Handling")->AddComponent<hc::Image>();
    // Starts empty, so a filled bar shows that the screen moved it.
    bar->setFillAmount(0);
    drive = child("Drive");
    lockOverlay = child("Lock");
    notEnough = child("NotEnough");
    notEnough->SetActive(false);
    videoUnlock = child("VideoUnlock");
    glassesTab = child("GlassesTab");
    hatTab = child("HatTab");
    maskTab = child("MaskTab");
    // Only the glasses tab stays active, so accessory purchases concern glasses until a test calls
    // ShowTab.
    hatTab->SetActive(false);
    maskTab->SetActive(false);
    screen = hc::testing::AddConfigured<ShopUI>(engine, go, [&](ShopUI& s) {
      for (std::size_t i = 0; i < owned.size(); ++i) {
        // The handling rating rises by 0.25 with each character, 0.25, 0.5, 0.75, so the bar tells
        // which one is displayed.
        s.shopData.shopItems.push_back({owned[i], 1000, 0.25f * static_cast<float>(i + 1), 0.5f, 0.5f, 0.5f});
        s.carList.push_back({models[i].root});
      }
      s.unlockBtn = unlockBtn;
      s.nextBtn = nextBtn;
      s.previousButton = previousBtn;
      s.AccPlaybtn = accPlay;
      s.AccUnlockByVideo = accVideo;
      s.unlockBtnText = unlockLabel;
      s.AccSelectBtnText = accLabel;
      s.totalCoinsText = {coinsLabel};
      s.LockImage = lockSprite;
      s.UnLockImage = ownedSprite;
      s.imgHandling = bar;
      s.drivenowbtn = drive;
      s.TalaImg = lockOverlay;
      s.pnlNotEnough = notEnough;
      s.watchVideoUnlockCarBtn = videoUnlock;
      s.GlassesTab = glassesTab;
      s.HatTab = hatTab;
      s.MaskTab = maskTab;
    });
    // Screen and store refer to each other. The store needs a finished screen, so it is added
    // second, and the link back is set before the first frame runs the start-up.
    store = hc::testing::AddConfigured<SaveLoadData>(engine, go, [&](SaveLoadData& s) { s.shopUI = screen; });
    screen->saveLoadData = store;
    Frames(2);
  }

  // Leaves the shop: everything on screen goes, the preferences and the file stay.
  void Leave() {
    engine.DestroyImmediate(hc::GameObject::Find("Shop"));
    for (Model& m : models) engine.DestroyImmediate(m.root);
    // The pointers are dropped with the objects they refer to; Open fills the list again.
    models.clear();
    Frames(1);
  }

  // Builds one character with three glasses, three hats and three masks, all hidden, so that what
  // is worn later was shown by the code under test. Item 0 of each kind is owned; the others cost
  // 250 and 500.
  Model MakeModel(int index) {
    Model m;
    m.root = hc::GameObject::Create("Model" + std::to_string(index));
    auto kind = [&](const std::string& name, std::vector<hc::GameObject*>& objects) {
      std::vector<ItemsOfModification> items;
      for (int i = 0; i < 3; ++i) {
        auto* obj = hc::GameObject::Create(name + std::to_string(i));
        obj->transform()->SetParent(m.root->transform());
        obj->SetActive(false);
        objects.push_back(obj);
        items.push_back({obj, kPrices[i], i == 0});
      }
      return items;
    };
    m.customization = hc::testing::AddConfigured<PlayerCustomization>(engine, m.root, [&](PlayerCustomization& c) {
      c.glasses = kind("Glasses", m.glasses);
      c.hats = kind("Hat", m.hats);
      c.masks = kind("Mask", m.masks);
    });
    return m;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0f);
  }

  // Exactly one tab is active afterwards, which is how the screen knows what kind a purchase is
  // for.
  void ShowTab(hc::GameObject* tab) {
    for (hc::GameObject* t : {glassesTab, hatTab, maskTab}) t->SetActive(t == tab);
  }

  // Reads the file through a separate ShopDataFile, so the answer does not depend on the screen's
  // own copy of the record.
  ShopData OnDisk() const {
    ShopData data;
    EXPECT_TRUE(ShopDataFile(temp.Path()).LoadData(data));
    return data;
  }

  hc::Engine engine;
  hc::testing::TempFolder temp;
  WatchingAds* ads = nullptr;
  std::vector<Model> models;
  ShopUI* screen = nullptr;
  SaveLoadData* store = nullptr;
  hc::Button *unlockBtn, *nextBtn, *previousBtn, *accPlay, *accVideo;
  hc::Text *unlockLabel, *accLabel, *coinsLabel;
  hc::Image *lockSprite, *ownedSprite, *bar;
  hc::GameObject *drive, *lockOverlay, *notEnough, *videoUnlock, *glassesTab, *hatTab, *maskTab;
};

TEST_F(ShopScreen, TheArrowsStopAtTheEndsOfTheCast) {
  // With one character the first is also the last, so both arrows are off.
  Open({true});
  EXPECT_FALSE(previousBtn->interactable);
  EXPECT_FALSE(nextBtn->interactable) << "a single character: nowhere to go either way";
  Leave();

  Open({true, false, false});
  EXPECT_FALSE(previousBtn->interactable);
  EXPECT_TRUE(nextBtn->interactable);
  nextBtn->Click();
  EXPECT_TRUE(previousBtn->interactable);
  nextBtn->Click();
  EXPECT_FALSE(nextBtn->interactable);
  // One click beyond the end: the index must stay at 2, the last of three.
  nextBtn->Click();
  EXPECT_EQ(screen->currentIndex, 2) << "next at the last character only plays the sound";
  previousBtn->Click();
  previousBtn->Click();
  EXPECT_FALSE(previousBtn->interactable);
  EXPECT_TRUE(nextBtn->interactable);
}

TEST_F(ShopScreen, BrowsingShowsOneModelAndSelectsEvenACharacterNotOwned) {
  Open();
  EXPECT_TRUE(models[0].root->activeSelf());
  EXPECT_FALSE(models[1].root->activeSelf());
  EXPECT_EQ(unlockLabel->text, "Selected");
  EXPECT_FALSE(lockOverlay->activeSelf());

  nextBtn->Click();
  EXPECT_FALSE(models[0].root->activeSelf());
  EXPECT_TRUE(models[1].root->activeSelf());
  // Browsing alone stores the selection, although the character still has to be bought.
  EXPECT_EQ(GlobalPrefs::SelectedCar(), 1);
  EXPECT_EQ(unlockLabel->text, "Buy: 1000");
  EXPECT_TRUE(unlockBtn->interactable);
  EXPECT_EQ(unlockBtn->sprite, "lock");
  EXPECT_TRUE(lockOverlay->activeSelf());
  EXPECT_TRUE(videoUnlock->activeSelf());
  EXPECT_FALSE(drive->activeSelf());
  // The bar moves over time. 70 frames are a little more than a second, after which it must stand
  // at 0.25 * 2 = 0.5.
  Frames(70);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f) << "the bar has moved to the second character's rating";

  screen->ChangeCharacter(0);
  EXPECT_EQ(GlobalPrefs::SelectedCar(), 0);
  EXPECT_EQ(unlockLabel->text, "Selected");
  EXPECT_FALSE(unlockBtn->interactable);
}

// Tests both sides of the price: 999 coins against a cost of 1000 change nothing, while 1000 are
// enough and leave 0.
TEST_F(ShopScreen, BuyingWithExactlyTheCostLeavesNoCoinsAndOneCoinFewerBuysNothing) {
  GlobalPrefs::setTotalCoins(999);
  Open();
  nextBtn->Click();
  unlockBtn->Click();
  EXPECT_TRUE(notEnough->activeSelf());
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 999);
  EXPECT_FALSE(screen->shopData.shopItems[1].isUnlocked);

  // Closed by hand, so the later check shows that the successful purchase does not open it again.
  notEnough->SetActive(false);
  GlobalPrefs::setTotalCoins(1000);
  unlockBtn->Click();
  EXPECT_FALSE(notEnough->activeSelf());
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 0);
  EXPECT_EQ(coinsLabel->text, "0");
  EXPECT_TRUE(OnDisk().shopItems[1].isUnlocked) << "the purchase is saved at once";
  EXPECT_EQ(unlockLabel->text, "Selected");
  EXPECT_FALSE(videoUnlock->activeSelf());
  EXPECT_FALSE(lockOverlay->activeSelf());
  EXPECT_EQ(GlobalPrefs::SelectedCar(), 1);
}

// The reward is paid first and the ad follows: the hook must already find 5 + 1000 = 1005 coins
// and the panel closed. The readiness of a video only changes the kind of ad.
TEST_F(ShopScreen, CoinsForAVideoArriveBeforeTheAdWhetherOrNotAVideoIsReady) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "video ready" : "no video ready");
    // Set again in each round, as the balance outlasts Leave and would otherwise start from the
    // last reward.
    GlobalPrefs::setTotalCoins(5);
    Open();
    notEnough->SetActive(true);
    ads->videoReady = ready;
    ads->shown.clear();
    ads->atShow = [&] {
      EXPECT_EQ(GlobalPrefs::TotalCoins(), 1005);
      EXPECT_FALSE(notEnough->activeSelf());
    };
    screen->WatchVideoForCoins();
    // Comparing the whole list also proves that exactly one ad was requested.
    EXPECT_EQ(ads->shown, std::vector<std::string>{ready ? "rewarded video" : "rewarded interstitial"});
    // The label counts up to the new balance; 200 frames, over three seconds, let it finish.
    Frames(200);
    EXPECT_EQ(coinsLabel->text, "1005") << "the rolling digits settle on the balance";
    Leave();
  }
}

TEST_F(ShopScreen, AVideoUnlockSavesAndSelectsTheCharacterBeforeTheAd) {
  Open();
  // Two steps lead to character 2, the last one and not owned.
  nextBtn->Click();
  nextBtn->Click();
  ads->videoReady = false;
  // By the time of the ad the unlock must be complete: on disk, in the selection and on screen. A
  // player who quits during the ad therefore keeps the character.
  ads->atShow = [&] {
    EXPECT_TRUE(OnDisk().shopItems[2].isUnlocked);
    EXPECT_EQ(GlobalPrefs::SelectedCar(), 2);
    EXPECT_FALSE(lockOverlay->activeSelf());
    EXPECT_FALSE(videoUnlock->activeSelf());
    EXPECT_EQ(unlockLabel->text, "Selected");
  };
  screen->WatchvideoUnlockCar();
  EXPECT_EQ(ads->shown, std::vector<std::string>{"rewarded interstitial"});
}

// Trying on and choosing are separate: an item not owned is shown with its price, but the
// preference changes only for an owned one.
TEST_F(ShopScreen, ChoosingAnAccessoryStoresItOnlyWhenOwned) {
  Open();
  screen->changeHats(2);
  EXPECT_TRUE(models[0].hats[2]->activeSelf()) << "shown to try on";
  EXPECT_FALSE(models[0].hats[0]->activeSelf());
  EXPECT_EQ(accLabel->text, "Buy: 500");
  EXPECT_TRUE(accVideo->gameObject()->activeSelf());
  EXPECT_FALSE(accPlay->gameObject()->activeSelf());
  EXPECT_EQ(hc::Prefs::GetInt("HatsIndex", 0), 0) << "a hat not owned is no stored choice";

  screen->changeHats(0);
  EXPECT_EQ(accLabel->text, "Selected");
  // Read with -1 as the fallback, so the 0 must really have been stored.
  EXPECT_EQ(hc::Prefs::GetInt("HatsIndex", -1), 0);
}

TEST_F(ShopScreen, AnAccessoryPurchaseBuysFromTheActiveTabOnly) {
  GlobalPrefs::setTotalCoins(300);
  Open();
  screen->changeGlasses(1);  // affordable, but its tab goes away
  ShowTab(hatTab);
  // The glasses at 250 are within the 300 coins and the hat at 500 is not. With the hats tab
  // active only the hat counts, so the purchase must fail.
  screen->changeHats(2);     // 500: too dear
  screen->unlockAccByCash();
  EXPECT_TRUE(notEnough->activeSelf()) << "the glasses are never bought from the hats tab";
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 300);
  EXPECT_FALSE(models[0].customization->glasses[1].isUnlocked);

  notEnough->SetActive(false);
  screen->changeHats(1);
  screen->unlockAccByCash();
  // The hat costs 250, which leaves 300 - 250 = 50.
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 50);
  EXPECT_TRUE(models[0].customization->hats[1].isUnlocked);
  EXPECT_EQ(hc::Prefs::GetInt("HatsIndex", 0), 1);
  // The glasses that were tried on but not bought have not become the stored choice.
  EXPECT_EQ(hc::Prefs::GetInt("GlassesIndex", 0), 0);
  EXPECT_EQ(accLabel->text, "Selected");
}

// Unlike a purchase with coins, the video does not look at the active tab: the current item of
// each of the three kinds becomes owned and is stored, here hat 2, glasses 0 and mask 0.
TEST_F(ShopScreen, AVideoUnlocksTheCurrentAccessoryOfEveryKind) {
  Open();
  ShowTab(hatTab);
  screen->changeHats(2);
  screen->UnlockAccByVideo();
  const PlayerCustomization& c = *models[0].customization;
  EXPECT_TRUE(c.hats[2].isUnlocked);
  EXPECT_TRUE(c.glasses[0].isUnlocked);
  EXPECT_TRUE(c.masks[0].isUnlocked);
  EXPECT_EQ(hc::Prefs::GetInt("HatsIndex", 0), 2);
  EXPECT_EQ(hc::Prefs::GetInt("GlassesIndex", -1), 0);
  EXPECT_EQ(hc::Prefs::GetInt("MasksIndex", -1), 0);
}

// The two hats cost 250 and 500 of the 1000 coins. Accessory ownership has no record of its own:
// on the next visit the models are built with item 0 owned, and the stored index adds just the
// item it points to.
TEST_F(ShopScreen, ReenteringForgetsAccessoriesBoughtButNotKeptAsTheChoice) {
  GlobalPrefs::setTotalCoins(1000);
  Open();
  ShowTab(hatTab);
  screen->changeHats(1);
  screen->unlockAccByCash();
  screen->changeHats(2);
  screen->unlockAccByCash();
  ASSERT_EQ(hc::Prefs::GetInt("HatsIndex", 0), 2);
  Leave();

  Open();
  const PlayerCustomization& c = *models[0].customization;
  EXPECT_FALSE(c.hats[1].isUnlocked) << "bought, then replaced as the choice";
  EXPECT_TRUE(c.hats[2].isUnlocked) << "the stored choice is owned";
  EXPECT_TRUE(models[0].hats[2]->activeSelf());
  EXPECT_FALSE(models[0].hats[1]->activeSelf());
  EXPECT_EQ(accLabel->text, "Selected");
}

TEST_F(ShopScreen, ADamagedFileIsSetAsideAndTheOwnershipItStillHoldsIsKept) {
  Open();
  nextBtn->Click();
  // Unlocks character 1 and leaves it selected, so the second visit opens on it. The first visit
  // has also set the flag that makes the next one load the file.
  screen->WatchvideoUnlockCar();
  Leave();
  // A hand edit breaks one item; the characters it records as owned are still owned.
  const fs::path file = temp.Path() / "ShopData.json";
  // Only the cost of the second item is unreadable; its isUnlocked is intact and must be
  // recovered. The third item is absent, so it comes from the scene, locked.
  ASSERT_TRUE(hc::WriteFileAtomic(file, R"({"shopItems":[{"isUnlocked":true},{"isUnlocked":true,"unlockCost":"free"}]})"));

  Open();
  EXPECT_TRUE(fs::exists(temp.Path() / "ShopData.json.damaged"));
  EXPECT_TRUE(screen->shopData.shopItems[1].isUnlocked);
  EXPECT_FALSE(screen->shopData.shopItems[2].isUnlocked);
  EXPECT_TRUE(OnDisk().shopItems[1].isUnlocked) << "the recovered record replaces the file at once";
  EXPECT_TRUE(models[1].root->activeSelf()) << "the screen is set up after the report";
  EXPECT_EQ(unlockLabel->text, "Selected");
}

TEST_F(ShopScreen, AStoredFileWithFewerCharactersGetsTheMissingOnesFromTheScene) {
  ASSERT_TRUE(hc::WriteFileAtomic(temp.Path() / "ShopData.json",
                                  R"({"shopItems":[{"isUnlocked":true},{"isUnlocked":true,"unlockCost":5}]})"));
  // The flag makes the start-up read the prepared file; without it this would count as a first
  // visit and the file would be overwritten.
  hc::Prefs::SetInt("ShopFirstTime", 1);
  Open({true, false, false});
  ASSERT_EQ(screen->shopData.shopItems.size(), 3u);
  EXPECT_TRUE(screen->shopData.shopItems[1].isUnlocked);
  // The cost comes from the scene's configuration, as the file ends after two items.
  EXPECT_EQ(screen->shopData.shopItems[2].unlockCost, 1000);
  EXPECT_TRUE(nextBtn->interactable);
}

TEST_F(ShopScreen, AStoredSelectionOutsideTheCastShowsTheFirstCharacter) {
  // The cast has indexes 0 to 2. A stored 7 must fall back to 0 before it is used to pick a model.
  GlobalPrefs::setSelectedCar(7);
  Open();
  EXPECT_EQ(screen->currentIndex, 0);
  EXPECT_TRUE(models[0].root->activeSelf());
}

}  // namespace
}  // namespace ShopUpgradeSystem
