/*
 * Checks how the hero's weapons are stepped through, chosen by number, toggled and granted as a
 * reward. Scene builds a controller and a hero with a chosen number of guns, and each test
 * compares three things that must agree: the controller's weapon index, the item the hero holds
 * and the icon. The index is -1 for bare hands and otherwise a position in the inventory. A change
 * also makes the next-weapon button rest for a second, so tests either wait that out or use a call
 * that the rest does not hold back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"
#include "game/mission/game_handler.h"
#include "kits/ads/ads.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using hc::character::ItemManager;

// A gameplay scene with one level, a hero carrying `items` guns (each with a model in his hand),
// the weapon icon, the next-weapon button and the flight button.
class Weapons : public ::testing::Test {
 protected:
  Weapons() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    hc::RegisterAudioTypes();
    RegisterGameTypes();
    folder = temp.Path();
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "1_CityMissions.json") << R"({"objects": []})";
    hc::Assets::SetRoot(folder);
    hc::BuildList::Set({"1_CityMissions"});
    hc::DataFolder::Set(folder);
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    hc::SceneManager::LoadSceneNow("1_CityMissions");
    // The address is kept so that a test can say whether a video is ready and read the requests
    // made; the fixture does not own the service.
    house = &hc::ads::Ads::UseHouseService();
    house->Initialize();
  }
  ~Weapons() override { hc::log::SetEnabled(true); }

  GameHandler* Scene(int items) {
    auto* go = hc::GameObject::Create("GameHandler");
    // As the controller is inactive, the hero, icons and buttons can be assigned before it wakes
    // at the end of this method.
    go->SetActive(false);
    handler = go->AddComponent<GameHandler>();
    auto* level = hc::GameObject::Create("Level1");
    hc::GameObject::Create("Start")->transform()->SetParent(level->transform());
    level->SetActive(false);
    GameHandler::Levels record;
    record.levelPrefab = level;
    handler->levels = {record};
    auto* hero = hc::GameObject::Create("Hero");
    hero->SetActive(false);
    inventory = hero->AddComponent<ItemManager>();
    for (int i = 0; i < items; ++i) {
      hc::character::Item gun;
      // Ids start at 10 so that they cannot be mistaken for list positions: position 1 holds id
      // 11.
      gun.id = 10 + i;
      gun.name = "Gun" + std::to_string(i);
      gun.type = hc::character::ItemType::Shooter;
      auto* model = hc::GameObject::Create(gun.name);
      model->transform()->SetParent(hero->transform());
      gun.model = model;
      inventory->items.push_back(gun);
    }
    handler->player = {{hero}};
    handler->imgWeaponIcon = hc::GameObject::Create("Icon")->AddComponent<hc::Image>();
    // The list begins with bare hands, so weapon w has its icon at w + 1: weapon 1 shows entry 2,
    // gun1.
    handler->spWeaponIcons = {"fist", "gun0", "gun1", "gun2"};
    next = hc::GameObject::Create("Next")->AddComponent<hc::Button>();
    // A click takes the same path as a direct ChangeWeapon(1), but only while the button is
    // interactable.
    next->onClick.AddListener([this] { handler->ChangeWeapon(1); });
    handler->btnNextWeapon = next;
    handler->flybtn = hc::GameObject::Create("Fly")->AddComponent<hc::Button>();
    go->SetActive(true);
    return handler;
  }

  // The id of what the hero holds; -1 for bare hands.
  int Held() const {
    const hc::character::Item* item = inventory->CurrentEquippedItem();
    // No equipped item comes back as null and is turned into -1, which none of the ids from 10 up
    // can equal.
    return item ? item->id : -1;
  }
  void Seconds(float s) {
    // Whole frames only, so 0.5 s is 30 frames.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame(1 / 60.0f);
  }

  hc::testing::TempFolder temp;
  fs::path folder;
  hc::Engine engine;
  hc::ads::HouseAdService* house = nullptr;
  GameHandler* handler = nullptr;
  ItemManager* inventory = nullptr;
  hc::Button* next = nullptr;
};

TEST_F(Weapons, SwitchingStepsThroughTheItemsAndBackToBareHands) {
  // From bare hands with three items: forward visits 0, 1, 2 and bare hands again; back from bare
  // hands goes to the last item, and from item 0 to bare hands.
  const struct {
    int step;
    int weapon;
    int held;  // item id, -1 for none
    const char* icon;
  } table[] = {
      {+1, 0, 10, "gun0"}, {+1, 1, 11, "gun1"}, {+1, 2, 12, "gun2"}, {+1, -1, -1, "fist"},
      {-1, 2, 12, "gun2"}, {-1, 1, 11, "gun1"}, {-1, 0, 10, "gun0"}, {-1, -1, -1, "fist"},
  };
  Scene(3);
  ASSERT_EQ(handler->currentWeapon, -1);
  ASSERT_EQ(handler->itemManager.get(), inventory);
  // The rows run on one controller, each from where the last one ended, so their order matters.
  // With three items the index cycles through -1, 0, 1 and 2: forward from 2 wraps to -1, and back
  // from -1 wraps to 2.
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row.step) + " to " + std::to_string(row.weapon));
    // No time passes between the rows, so every step takes effect even though a click would be
    // ignored during the rest.
    handler->ChangeWeapon(row.step);
    EXPECT_EQ(handler->currentWeapon, row.weapon);
    EXPECT_EQ(Held(), row.held);
    EXPECT_EQ(handler->imgWeaponIcon->sprite, row.icon);
    // Only the held gun's model shows.
    for (const hc::character::Item& item : inventory->items)
      EXPECT_EQ(item.model->activeSelf(), item.id == row.held) << item.name;
  }
}

TEST_F(Weapons, WithAnEmptyInventoryEverySwitchEndsInBareHands) {
  Scene(0);
  // Both directions are tried, and a step of 2 as well, since with no items there is no position
  // but -1 to land on.
  for (int step : {1, -1, 1, 2}) {
    handler->ChangeWeapon(step);
    EXPECT_EQ(handler->currentWeapon, -1) << step;
    EXPECT_EQ(handler->imgWeaponIcon->sprite, "fist");
  }
}

TEST_F(Weapons, ASecondNextWeaponPressWithinASecondDoesNothing) {
  Scene(2);
  next->Click();
  EXPECT_EQ(handler->currentWeapon, 0);
  EXPECT_FALSE(next->interactable);
  Seconds(0.5f);
  next->Click();
  EXPECT_EQ(handler->currentWeapon, 0) << "the button rests";
  // Weapon number 2 is the item at index 1, so an accepted choice would show as 1 here.
  handler->SelectWeapon(2);
  EXPECT_EQ(handler->currentWeapon, 0) << "and so do the numbered weapons";
  // This makes 1.05 s since the first press. The press halfway did not renew the rest, or the
  // button would still be off.
  Seconds(0.55f);
  EXPECT_TRUE(next->interactable);
  next->Click();
  EXPECT_EQ(handler->currentWeapon, 1);
}

TEST_F(Weapons, TheNumberedWeaponsChooseBareHandsOrAnItemDirectly) {
  Scene(2);
  // Numbers run one ahead of the index: 2 gives index 1 and id 11, and 0 gives -1, bare hands.
  handler->SelectWeapon(2);  // the second item
  EXPECT_EQ(handler->currentWeapon, 1);
  EXPECT_EQ(Held(), 11);
  EXPECT_EQ(handler->imgWeaponIcon->sprite, "gun1");
  // A choice also starts the rest, so just over a second must pass before the next number is
  // accepted.
  Seconds(1.1f);
  handler->SelectWeapon(0);
  EXPECT_EQ(handler->currentWeapon, -1);
  EXPECT_EQ(Held(), -1);
  Seconds(1.1f);
  handler->SelectWeapon(3);  // no third item: nothing changes
  EXPECT_EQ(handler->currentWeapon, -1);
  // A refused number does not start the rest, so the button is still usable straight away.
  EXPECT_TRUE(next->interactable);
}

TEST_F(Weapons, TheRifleToggleTakesTheRifleAndGroundsFlightThenGivesBoth) {
  Scene(2);
  handler->imgWeaponIcon->sprite = "fist";
  // The first call takes item 0 and switches the flight button off. The second, made with no wait
  // between, undoes both.
  handler->ChangetoRifle();
  EXPECT_EQ(handler->currentWeapon, 0);
  EXPECT_EQ(Held(), 10);
  EXPECT_FALSE(handler->flybtn->interactable);
  handler->ChangetoRifle();
  EXPECT_EQ(handler->currentWeapon, -1);
  EXPECT_EQ(Held(), -1);
  EXPECT_TRUE(handler->flybtn->interactable);
  EXPECT_EQ(handler->imgWeaponIcon->sprite, "fist") << "the toggle leaves the icon";
}

TEST_F(Weapons, TheGunUnlockRemovesThePickUpsAndStepsOnBeforeTheAd) {
  Scene(2);
  std::vector<hc::GameObject*> pickUps{hc::GameObject::Create("PickUpA"), hc::GameObject::Create("PickUpB")};
  for (hc::GameObject* p : pickUps) handler->RewardGunObjects.emplace_back(p);
  house->SetRewardedVideoReady(true);
  // The service may already have logged requests, so only growth beyond this count is attributed
  // to the reward.
  const auto shownBefore = house->requests().size();
  handler->RewardForGunUnlock();
  EXPECT_EQ(handler->currentWeapon, 0);
  EXPECT_EQ(Held(), 10);
  // The pick-ups are only switched off, not destroyed, so these pointers can still be read.
  for (hc::GameObject* p : pickUps) EXPECT_FALSE(p->activeSelf());
  EXPECT_GT(house->requests().size(), shownBefore) << "the rewarded video follows the grant";
  // The unlock on its own hands back a handler that does nothing.
  std::function<void()> done = handler->GunUnLock();
  // Calling an empty std::function would throw, so the handler is checked before it is called.
  ASSERT_TRUE(done);
  done();
  EXPECT_EQ(handler->currentWeapon, 1) << "the unlock steps on whether or not the button rests";
}

}  // namespace
