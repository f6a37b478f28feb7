/*
 * Checks which clicks reach a button while ads are on screen. The fixture builds a real engine
 * with a house ad service and one centred button, and the tests click through scripted input and
 * count what arrives. Each click runs whole frames, so the ad and the interface both see the
 * pointer as they would in play.
 */
#include "app/ad_input_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/engine_modules.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "kits/ads/ads.h"
#include "kits/adsdraw/ad_layout.h"

namespace hc::app {
namespace {

// A button in the middle of the screen, where a full-screen ad's card lies.
class AdInputGuardTest : public ::testing::Test {
 protected:
  AdInputGuardTest() : modules(InstallEngineModules(engine)) {
    // The process id keeps test runs side by side from sharing one log.
    log = std::filesystem::temp_directory_path() /
          ("hc-guard-" + std::to_string(::getpid()) + ".sqlite");
    house = &ads::Ads::UseHouseService({true, log});
    house->Initialize();
    Input::Current().SetScreenSize(1280, 720);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Play");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<RectLayout>()->sizeDelta = {300, 100};
    button = go->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    // One frame runs before the first click, so the new objects have been through an update.
    engine.Frame(1.0f / 60);
  }
  ~AdInputGuardTest() override {
    ads::Ads::SetService(nullptr);
    std::filesystem::remove(log);
  }

  void Click(Vec2 viewport) {
    modules->scriptedInput.MouseButton(0, viewport.x, viewport.y, 0.05f);
    // The limit of 30 frames, half a second, ends the loop even if the input stays busy.
    for (int i = 0; i < 30 && modules->scriptedInput.Busy(); ++i) engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
  }

  Engine engine;
  std::unique_ptr<EngineModules> modules;
  std::filesystem::path log;
  ads::HouseAdService* house = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(AdInputGuardTest, AFullScreenAdKeepsThePointerFromTheInterfaceUntilItCloses) {
  Click({0.5f, 0.5f});
  // Shows that the button works at this spot; without it, an unchanged count under the ad would
  // prove nothing.
  ASSERT_EQ(clicks, 1);
  house->ShowInterstitial(nullptr);
  Click({0.5f, 0.5f});
  EXPECT_EQ(clicks, 1) << "the click landed on the ad";
  // The box is in pixels and clicks are in viewport shares, so it is divided by the screen size
  // set in the fixture.
  Vec2 close = ads::CloseButtonBox({1280, 720}).center() / Vec2(1280, 720);
  Click(close);
  ASSERT_FALSE(house->overlay().fullScreen);
  Click({0.5f, 0.5f});
  EXPECT_EQ(clicks, 2) << "the interface takes the pointer again";
}

TEST_F(AdInputGuardTest, BannersLeaveTheInterfaceAlone) {
  house->ShowBanner(ads::BannerPosition::Center, ads::BannerType::Banner);
  Click({0.5f, 0.5f});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hc::app
