/*
 * Plays scripted mouse and touch input through the engine into the ad overlay layer, and paints
 * the layer into a recorder that lists its draw calls. The house service holds the state where
 * both sides meet: tests show ads through it, the layer draws what it says is showing, and a full
 * press on the close button comes back to it as a close, which runs the ad's handler.
 */
#include "kits/adsdraw/ad_overlay_layer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "kits/ads/ads.h"
#include "kits/adsdraw/ad_layout.h"
#include "tests/engine/uidraw/recording_painter.h"

namespace hc::ads {
namespace {

using Kind = hc::testing::RecordingPainter::Kind;

class AdOverlayLayerTest : public ::testing::Test {
 protected:
  AdOverlayLayerTest() : script(input.AddSource(std::make_unique<ScriptedInput>())) {
    // The process id keeps test runs side by side from sharing one log file.
    log = std::filesystem::temp_directory_path() /
          ("hc-adsdraw-" + std::to_string(::getpid()) + ".sqlite");
    house = &Ads::UseHouseService({true, log});
    house->Initialize();
    Input::Current().SetScreenSize(1280, 720);
    engine.AddSystem(&input);
    engine.AddSystem(&layer);
  }
  // The engine is the first member and so is destroyed last; the systems are taken out of it while
  // they still exist. The service is replaced before its file is removed.
  ~AdOverlayLayerTest() override {
    engine.RemoveSystem(&layer);
    engine.RemoveSystem(&input);
    Ads::SetService(nullptr);
    std::filesystem::remove(log);
  }

  // Gives the script up to 120 frames, two seconds, to finish, so a stuck script cannot hang the
  // test. The extra frame lets the last input take effect.
  void Run() {
    for (int i = 0; i < 120 && script.Busy(); ++i) engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
  }
  void Click(Vec2 pixel, float hold = 0) {
    // Scripted input takes positions as fractions of the screen: pixel (640, 360) becomes (0.5,
    // 0.5).
    script.MouseButton(0, pixel.x / 1280, pixel.y / 720, hold);
    Run();
  }
  hc::testing::RecordingPainter Paint() {
    hc::testing::RecordingPainter painter({1280, 720});
    layer.Paint(painter);
    return painter;
  }

  Engine engine;
  InputSystem input;
  ScriptedInput& script;
  AdOverlayLayer layer;
  std::filesystem::path log;
  HouseAdService* house = nullptr;
  int closed = 0;
};

TEST_F(AdOverlayLayerTest, AClickOnTheCloseButtonClosesTheAdAndRunsItsHandler) {
  house->ShowInterstitial([this] { ++closed; });
  const Vec2 close = CloseButtonBox({1280, 720}).center();
  Click({640, 360});
  EXPECT_TRUE(house->overlay().fullScreen) << "a click on the ad itself leaves it open";
  Click(close);
  EXPECT_FALSE(house->overlay().fullScreen);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdOverlayLayerTest, OnlyAPressThatBothStartsAndEndsOnTheButtonCloses) {
  house->ShowRewardedVideo([this] { ++closed; });
  const Vec2 close = CloseButtonBox({1280, 720}).center();
  // Pressed on the button, dragged off, released.
  script.MouseButton(0, close.x / 1280, close.y / 720, 0.1f);
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  Input::Current().QueueMouseMove({100, 100});
  Run();
  EXPECT_TRUE(house->overlay().fullScreen);
  // A finger tapping it closes it.
  script.Touch(3, close / Vec2(1280, 720), close / Vec2(1280, 720), 0.05f);
  Run();
  EXPECT_FALSE(house->overlay().fullScreen);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdOverlayLayerTest, TheOverlayIsDrawnBannerFirstFullScreenLast) {
  EXPECT_TRUE(Paint().calls.empty()) << "nothing showing";
  house->ShowBanner(BannerPosition::Top, BannerType::Adaptive);
  auto banner = Paint();
  ASSERT_FALSE(banner.calls.empty());
  // An adaptive banner is 50 pixels high here, so at the top it takes y from 670 to 720.
  for (const auto& c : banner.calls) {
    EXPECT_GE(c.min.y, 670 - 1e-3f) << "inside the top strip";
    EXPECT_LE(c.max.y, 720 + 1e-3f);
  }
  house->ShowMediumRectangle(BannerPosition::Center);
  house->ShowInterstitial(nullptr);
  auto all = Paint();
  // The full-screen ad covers the screen, and its close button is the last thing drawn.
  bool covered = false;
  for (const auto& c : all.Of(Kind::Fill))
    covered = covered || (c.min.x <= 0 && c.max.x >= 1280 && c.min.y <= 0);
  EXPECT_TRUE(covered);
  const auto& last = all.calls.back();
  EXPECT_EQ(last.texture, "sprites/close");
  EXPECT_EQ(last.min, CloseButtonBox({1280, 720}).min);
}

TEST_F(AdOverlayLayerTest, ARewardedVideoCountsItsSecondsOnScreen) {
  house->ShowRewardedVideo(nullptr);
  // 61 frames make one second, because the frame in which the layer first sees the video adds
  // nothing to the count.
  for (int i = 0; i < 61; ++i) engine.Frame(1.0f / 60);
  EXPECT_NEAR(layer.secondsShown(), 1.0f, 1e-3f);
  auto painter = Paint();
  bool counting = false;
  // For text calls the recorder keeps the string in texture.
  for (const auto& c : painter.Of(Kind::Text))
    counting = counting || c.texture == "Your reward in 4 s";
  EXPECT_TRUE(counting);
  house->CloseOverlay();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(layer.secondsShown(), 0.0f);
}

// A network backend stands in for the house service.
class OtherService final : public AdService {
 public:
  void Initialize() override {}
  void ShowBanner(BannerPosition, BannerType) override {}
  void HideBanner() override {}
  void ShowMediumRectangle(BannerPosition) override {}
  void HideMediumRectangle() override {}
  void ShowInterstitial(AdClosed) override {}
  bool IsRewardedVideoReady() override { return true; }
  void ShowRewardedVideo(AdClosed) override {}
  void ShowRewardedInterstitial(AdClosed) override {}
};

// The layer draws and counts only for the house service. The click lands where the close button
// would be if an ad were up.
TEST_F(AdOverlayLayerTest, WithAnotherServiceInUseTheLayerDoesNothing) {
  Ads::SetService(std::make_unique<OtherService>());
  Click(CloseButtonBox({1280, 720}).center());
  EXPECT_TRUE(Paint().calls.empty());
  EXPECT_EQ(layer.secondsShown(), 0.0f);
}

}  // namespace
}  // namespace hc::ads
