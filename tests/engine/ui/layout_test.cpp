/*
 * Checks the pixel rectangles that anchors, pivots, nesting, canvas scaling and a horizontal group
 * produce. Tests set layout fields and read ScreenRect straight away, without running a frame, so
 * the results must follow the fields and the current screen size at the time of the call. Resizing
 * goes through Input::Current(), which the base fixture sets back to 1280×720.
 */
#include <cmath>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/ui/ui_test_support.h"

namespace hc {
namespace {

using testing::UiTest;

// The Vec4 packs min x, min y, max x, max y, so a case can give a rectangle as four plain numbers.
void ExpectRect(const Rect& got, Vec4 want) {
  EXPECT_NEAR(got.min.x, want.x, 1e-3f);
  EXPECT_NEAR(got.min.y, want.y, 1e-3f);
  EXPECT_NEAR(got.max.x, want.z, 1e-3f);
  EXPECT_NEAR(got.max.y, want.w, 1e-3f);
}

class LayoutTest : public UiTest {
 protected:
  RectLayout* Layout(const std::string& name, Component* parent, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    // The empty rectangle passed to Make is only a placeholder: all five placement fields it sets
    // are overwritten below.
    auto* l = Make<RectLayout>(name, parent, {});
    l->anchorMin = anchorMin;
    l->anchorMax = anchorMax;
    l->pivot = pivot;
    l->anchoredPosition = position;
    l->sizeDelta = sizeDelta;
    return l;
  }

  // Initialised after the UiTest base, so the screen size is already set when the canvas is
  // created.
  Canvas* canvas = MakeCanvas("Canvas");
};

// 1280×720 is the reference (scale 1); 1920×1080 scales everything by 1.5.
TEST_F(LayoutTest, AnchorsAndPivotsPlaceTheRectangleAtEveryScreenSize) {
  // The anchor point plus the scaled position gives where the pivot lands. In the last case the
  // centre (640, 360) plus (20, -30) is (660, 330); pivot (0, 1) makes that the top-left corner,
  // so 200×100 spans 660 to 860 and 230 to 330. With stretched anchors the size is added to the
  // anchored span: 1280 - 20 = 1260, centred, runs from 10 to 1270.
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec4 at720, at1080;
  };
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {540, 310, 740, 410},
       {810, 465, 1110, 615}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       {10, 20, 110, 70},
       {15, 30, 165, 105}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {10, 10, 1270, 710},
       {15, 15, 1905, 1065}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 40},
       {1170, 670, 1270, 710},
       {1755, 1005, 1905, 1065}},
      {"bottom bar",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 0},
       {0, 80},
       {0, 0, 1280, 80},
       {0, 0, 1920, 120}},
      {"pivot away from the anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {20, -30},
       {200, 100},
       {660, 230, 860, 330},
       {990, 345, 1290, 495}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectLayout* l = Layout(c.what, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    Input::Current().SetScreenSize(1280, 720);
    ExpectRect(l->ScreenRect(), c.at720);
    Input::Current().SetScreenSize(1920, 1080);
    ExpectRect(l->ScreenRect(), c.at1080);
  }
}

TEST_F(LayoutTest, ScaleBlendsWidthAndHeightRatiosByTheMatch) {
  Input::Current().SetScreenSize(2560, 720);  // twice as wide, as high as the reference
  // The width ratio is 2 and the height ratio 1, and the blend is geometric: 2 to the power (1 -
  // match). At match 0.5 that is about 1.414, where a linear blend would give 1.5.
  const struct {
    float match;
    float scale;
  } cases[] = {{0.0f, 2.0f}, {1.0f, 1.0f}, {0.5f, std::sqrt(2.0f)}, {0.25f, std::pow(2.0f, 0.75f)}};
  for (const auto& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << "match " << c.match;
  }
  // Halving the reference height makes the height ratio 720 / 360 = 2, the one that counts at
  // match 1.
  canvas->referenceResolution = {1280, 360};
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_NEAR(canvas->ScaleFactor(), 2.0f, 1e-5f);
}

TEST_F(LayoutTest, NestedRectanglesFollowTheirParentsAndPlainObjectsFillThem) {
  RectLayout* panel = Layout("Panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -100});
  // Hangs from the panel's top-left corner (100, 670): the offset leads to (110, 660), and pivot
  // (0, 1) lets the rectangle extend 100 right and 50 down from there.
  RectLayout* corner = Layout("Corner", panel, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50});
  GameObject* plain = GameObject::Create("Plain");
  plain->transform()->SetParent(corner->transform(), false);
  GameObject* free = GameObject::Create("OutsideAnyCanvas");
  auto* freeLayout = free->AddComponent<RectLayout>();
  freeLayout->anchorMin = freeLayout->anchorMax = freeLayout->pivot = {0, 0};

  ExpectRect(panel->ScreenRect(), {100, 50, 1180, 670});
  ExpectRect(corner->ScreenRect(), {110, 610, 210, 660});
  ExpectRect(ScreenRectOf(*plain), {110, 610, 210, 660});

  Input::Current().SetScreenSize(1920, 1080);
  ExpectRect(panel->ScreenRect(), {150, 75, 1770, 1005});
  ExpectRect(corner->ScreenRect(), {165, 915, 315, 990});
  ExpectRect(ScreenRectOf(*plain), {165, 915, 315, 990});
  // Without a canvas there is nothing to scale by.
  ExpectRect(ScreenRectOf(*free), {0, 0, 100, 100});
}

TEST_F(LayoutTest, HorizontalGroupLinesUpActiveChildrenAndFitsItsWidth) {
  RectLayout* content = Layout("Content", canvas, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* group = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->paddingLeft = 10;
  group->paddingRight = 20;
  group->spacing = 5;
  // The width becomes 10 + 100 + 5 + 50 + 5 + 100 + 20 = 290: both paddings, three active children
  // and two gaps. The hidden child takes neither width nor spacing.
  group->fitContentWidth = true;
  // Their own placement is overridden: only their sizes count.
  RectLayout* a = Make<RectLayout>("A", content, {{999, 999}, {1099, 1059}});
  RectLayout* b = Make<RectLayout>("B", content, {{0, 0}, {50, 40}});
  RectLayout* hidden = Make<RectLayout>("Hidden", content, {{0, 0}, {80, 80}});
  RectLayout* d = Make<RectLayout>("D", content, {{0, 0}, {100, 60}});
  hidden->gameObject()->SetActive(false);

  ExpectRect(content->ScreenRect(), {0, 0, 290, 720});
  // Children are centred vertically in the content: 60 high in 720 leaves 330 on each side.
  ExpectRect(a->ScreenRect(), {10, 330, 110, 390});
  ExpectRect(b->ScreenRect(), {115, 340, 165, 380});
  ExpectRect(d->ScreenRect(), {170, 330, 270, 390});

  Input::Current().SetScreenSize(1920, 1080);
  ExpectRect(content->ScreenRect(), {0, 0, 435, 1080});
  ExpectRect(d->ScreenRect(), {255, 495, 405, 585});

  // With the group off, A returns to its own placement, 999 × 1.5 = 1498.5.
  group->setEnabled(false);
  ExpectRect(a->ScreenRect(), {1498.5f, 1498.5f, 1648.5f, 1588.5f});
}

}  // namespace
}  // namespace hc
