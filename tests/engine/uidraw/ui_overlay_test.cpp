#include "engine/uidraw/ui_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/engine/uidraw/recording_painter.h"

namespace hc {
namespace {

using Kind = testing::RecordingPainter::Kind;
using Call = testing::RecordingPainter::Call;

class UiOverlayTest : public testing::UiTest {
 protected:
  UiOverlayTest() : canvas(MakeCanvas("Canvas")) {}

  testing::RecordingPainter Paint(glm::ivec2 screen = {1280, 720}) {
    testing::RecordingPainter painter(screen);
    overlay.Paint(painter);
    return painter;
  }

  Canvas* canvas;
  UiOverlay overlay;
};

TEST_F(UiOverlayTest, EachGraphicIsDrawnInOrderAsItsKindLooks) {
  auto* plain = Make<Image>("Panel", canvas, {{0, 0}, {400, 300}});
  plain->color = {0, 0, 0, 0.5f};
  auto* star = Make<Image>("Star", plain, {{10, 10}, {40, 40}});
  star->sprite = "star";
  auto* button = Make<Button>("Play", canvas, {{500, 100}, {700, 172}});
  button->sprite = "rounded";
  button->color = {0.2f, 0.4f, 0.9f, 1};
  auto* label = Make<Text>("Label", button, {{0, 0}, {200, 72}});
  label->text = "Play";
  label->fontSize = 30;
  label->alignment = TextAlignment::MiddleCenter;

  auto painter = Paint();
  const auto& calls = painter.calls;
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, Kind::Fill) << "an image without a sprite is a plain rectangle";
  EXPECT_EQ(calls[0].color, plain->color);
  EXPECT_EQ(calls[1].kind, Kind::Texture);
  EXPECT_EQ(calls[1].texture, "sprites/star.png");
  EXPECT_EQ(calls[1].min, Vec2(10, 10));
  // The button's shadow, then the button, then its label (with its own shadow) on top.
  EXPECT_EQ(calls[2].texture, "sprites/rounded.png");
  EXPECT_EQ(calls[2].color, Vec4(0, 0, 0, 0.35f));
  EXPECT_EQ(calls[2].min, Vec2(500, 96));
  EXPECT_EQ(calls[3].color, button->color);
  EXPECT_EQ(calls[3].min, Vec2(500, 100));
  auto texts = painter.TextIn({1, 1, 1, 1});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].texture, "Play");
  EXPECT_NEAR(texts[0].pixelSize, 30 * 1.164f, 1e-3f);
  EXPECT_EQ(calls.back().texture, "Play");
}

TEST_F(UiOverlayTest, EverythingScalesFromTheReferenceResolutionToTheScreen) {
  Input::Current().SetScreenSize(2560, 1440);
  auto* image = Make<Image>("Box", canvas, {{100, 100}, {300, 200}});
  image->color = {1, 0, 0, 1};
  auto* label = Make<Text>("Label", canvas, {{0, 600}, {400, 700}});
  label->text = "Hi";
  label->fontSize = 20;
  auto painter = Paint({2560, 1440});
  auto fills = painter.Of(Kind::Fill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].min, Vec2(200, 200));
  EXPECT_EQ(fills[0].max, Vec2(600, 400));
  auto texts = painter.TextIn({1, 1, 1, 1});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0].pixelSize, 2 * 20 * 1.164f, 1e-3f);
  EXPECT_NEAR(texts[0].min.y, 1400 - 0.8f * texts[0].pixelSize, 1e-3f)
      << "from the top of the label";
}

TEST_F(UiOverlayTest, AHeldButtonSinksOntoItsShadowAndADisabledOneTurnsGrey) {
  auto* button = Make<Button>("Play", canvas, {{500, 100}, {700, 172}});
  button->color = {0.2f, 0.4f, 0.9f, 1};
  auto bodies = [&] {
    auto painter = Paint();
    return painter.Of(Kind::Fill);
  };
  ASSERT_EQ(bodies().size(), 2u) << "shadow and button";

  script.MouseButton(0, 600.0f / 1280, 130.0f / 720, 1.0f);
  Frames(3);
  ASSERT_TRUE(button->pressed());
  auto held = bodies();
  ASSERT_EQ(held.size(), 1u) << "no shadow under a held button";
  EXPECT_EQ(held[0].min, Vec2(500, 97));
  EXPECT_EQ(held[0].color, button->color * button->pressedColor);
  RunScript();
  ASSERT_FALSE(button->pressed());

  button->interactable = false;
  auto disabled = bodies();
  ASSERT_EQ(disabled.size(), 2u);
  const Vec4 c = disabled[1].color;
  EXPECT_FLOAT_EQ(c.w, 0.5f) << "the disabled colour's alpha";
  EXPECT_LT(std::abs(c.x - c.z), 0.5f * std::abs(0.2f - 0.9f) * 0.78f) << "closer to grey";
}

TEST_F(UiOverlayTest, ScrollListsClipWhatTheyHold) {
  auto* list = Make<RectLayout>("List", canvas, {{100, 100}, {500, 300}});
  auto* content = Make<RectLayout>("Content", list, {{0, 0}, {1200, 200}});
  auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  for (int i = 0; i < 4; ++i)
    Make<Image>("Tile" + std::to_string(i), content, {{i * 300.0f, 0}, {i * 300.0f + 200, 200}});
  auto* after = Make<Image>("After", canvas, {{0, 600}, {50, 650}});
  after->color = {0, 1, 0, 1};

  auto painter = Paint();
  const auto& calls = painter.calls;
  ASSERT_EQ(calls.front().kind, Kind::PushClip);
  EXPECT_EQ(calls.front().min, Vec2(100, 100));
  EXPECT_EQ(calls.front().max, Vec2(500, 300));
  // Tiles at 100 and 400 show; those at 700 and 1000 lie outside the viewport.
  auto fills = painter.Of(Kind::Fill);
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(fills[0].min.x, 100);
  EXPECT_EQ(fills[1].min.x, 400);
  EXPECT_EQ(calls[3].kind, Kind::PopClip) << "the clip ends before what follows the list";
  EXPECT_EQ(calls[4].color, after->color);
}

TEST_F(UiOverlayTest, HiddenThingsAreNotDrawn) {
  auto* shown = Make<Image>("Shown", canvas, {{0, 0}, {10, 10}});
  Make<Image>("Clear", canvas, {{0, 0}, {10, 10}})->color = {1, 1, 1, 0};
  Make<Text>("Empty", canvas, {{0, 0}, {10, 10}});
  Make<Image>("Inactive", canvas, {{0, 0}, {10, 10}})->gameObject()->SetActive(false);
  auto* other = MakeCanvas("Other");
  Make<Image>("OnDisabledCanvas", other, {{0, 0}, {10, 10}});
  other->setEnabled(false);
  auto painter = Paint();
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].color, shown->color);
}

class SpriteAssets : public UiOverlayTest {
 protected:
  SpriteAssets() {
    root_ = std::filesystem::temp_directory_path() / ("hc-uidraw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "textures/sprites");
    // Only the header is read: signature, then IHDR with width 200 and height 100.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    200,  0, 0, 0, 100};
    std::ofstream(root_ / "textures/sprites/wide.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
    previous_ = Assets::Root();
    Assets::SetRoot(root_);
  }
  ~SpriteAssets() override {
    Assets::SetRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_, previous_;
};

TEST_F(SpriteAssets, ImagesShowTheirFillAmountAndKeepTheirProportionsWhenAsked) {
  auto* bar = Make<Image>("Bar", canvas, {{0, 0}, {400, 40}});
  bar->sprite = "wide";
  bar->setFillAmount(0.25f);
  auto* kept = Make<Image>("Kept", canvas, {{0, 100}, {100, 300}});
  kept->sprite = "wide";
  kept->preserveAspect = true;
  auto textures = Paint().Of(Kind::Texture);
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[0].max, Vec2(100, 40));
  EXPECT_EQ(textures[0].uvMax, Vec2(0.25f, 1));
  EXPECT_EQ(textures[1].min, Vec2(0, 175)) << "2:1 inside 100 x 200, centred";
  EXPECT_EQ(textures[1].max, Vec2(100, 225));
}

TEST_F(SpriteAssets, ASpriteNameThatLeavesTheSpriteFolderIsAPlainRectangle) {
  auto* image = Make<Image>("Sneaky", canvas, {{0, 0}, {10, 10}});
  image->sprite = "../../secret";
  image->preserveAspect = true;
  auto painter = Paint();
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].kind, Kind::Fill);
}

}  // namespace
}  // namespace hc
