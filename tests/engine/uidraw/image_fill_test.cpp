/*
 * Checks the pieces that FillPieces cuts from a rectangle, each with its matching share of the
 * sprite, and the centred rectangle that FitAspect returns. Both work on plain values, so no
 * engine or input is set up.
 */
#include "engine/uidraw/image_fill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hc {
namespace {

const Rect kRect{{100, 200}, {300, 400}};  // 200 x 200, centre (200, 300)

// Overlapping pieces are counted twice, so comparing this sum with the expected area also exposes
// overlaps.
float Area(const std::vector<ImagePiece>& pieces) {
  float a = 0;
  for (const auto& p : pieces) a += p.rect.width() * p.rect.height();
  return a;
}

TEST(ImageFill, StraightFillsKeepTheLeftOrBottomPartWithTheMatchingPartOfTheSprite) {
  struct Case {
    FillMethod method;
    float amount;
    Rect rect;
    Vec2 uvMax;
  };
  // An amount above 1 counts as full, and a full radial fill is one whole rectangle rather than
  // several pieces.
  const Case cases[] = {
      {FillMethod::Horizontal, 0.25f, {{100, 200}, {150, 400}}, {0.25f, 1}},
      {FillMethod::Vertical, 0.25f, {{100, 200}, {300, 250}}, {1, 0.25f}},
      {FillMethod::Horizontal, 1.7f, kRect, {1, 1}},
      {FillMethod::Radial, 1.0f, kRect, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    auto pieces = FillPieces(kRect, c.method, c.amount);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].rect, c.rect);
    EXPECT_EQ(pieces[0].uvMin, Vec2(0));
    EXPECT_EQ(pieces[0].uvMax, c.uvMax);
  }
  EXPECT_TRUE(FillPieces(kRect, FillMethod::Horizontal, 0).empty());
  EXPECT_TRUE(FillPieces(kRect, FillMethod::Radial, -1).empty());
  // A rectangle without width gives no pieces even at a full amount.
  EXPECT_TRUE(FillPieces(Rect{{5, 5}, {5, 40}}, FillMethod::Horizontal, 1).empty());
}

TEST(ImageFill, RadialFillsSweepClockwiseFromStraightUp) {
  for (float amount : {0.1f, 0.25f, 0.5f, 0.6f, 0.9f}) {
    SCOPED_TRACE(amount);
    auto pieces = FillPieces(kRect, FillMethod::Radial, amount);
    // The tolerance is one percent of the whole rectangle, 400 of 40000 square pixels, because
    // upright rectangles can only approximate a slanted edge.
    EXPECT_NEAR(Area(pieces), amount * 200 * 200, 200 * 200 * 0.01f);
    for (const auto& p : pieces) {
      // The part of the sprite follows the part of the rectangle.
      EXPECT_NEAR(p.uvMin.x, (p.rect.min.x - 100) / 200, 1e-4f);
      EXPECT_NEAR(p.uvMax.y, (p.rect.max.y - 200) / 200, 1e-4f);
    }
  }
  // A quarter is the top-right quadrant, half the right side.
  for (const auto& p : FillPieces(kRect, FillMethod::Radial, 0.25f)) {
    EXPECT_GE(p.rect.min.x, 200 - 0.01f);
    EXPECT_GE(p.rect.min.y, 300 - 0.01f);
  }
  for (const auto& p : FillPieces(kRect, FillMethod::Radial, 0.5f))
    EXPECT_GE(p.rect.min.x, 199.99f);
  // Three quarters leave the top-left quadrant empty.
  for (const auto& p : FillPieces(kRect, FillMethod::Radial, 0.75f))
    EXPECT_FALSE(p.rect.max.x < 199.99f && p.rect.min.y > 300.01f)
        << p.rect.min.x << "," << p.rect.min.y;
}

TEST(ImageFill, FittingAnAspectCentresTheLargestRectangle) {
  // The aspect is width over height: at 2 the full width of 200 allows a height of 100, centred on
  // y = 300. At 0.5 the height is the limit, and 0 returns the rectangle unchanged.
  EXPECT_EQ(FitAspect(kRect, 2.0f), (Rect{{100, 250}, {300, 350}}));
  EXPECT_EQ(FitAspect(kRect, 0.5f), (Rect{{150, 200}, {250, 400}}));
  EXPECT_EQ(FitAspect(kRect, 0.0f), kRect);
}

}  // namespace
}  // namespace hc
