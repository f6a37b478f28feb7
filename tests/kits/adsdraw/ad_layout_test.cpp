/*
 * Checks the ad layout as arithmetic on pixel boxes, given as lower-left and upper-right corners
 * with y growing upwards. Sizes belong to a 1280 x 720 screen and scale with the density, the
 * smaller of the two ratios to it.
 */
#include "kits/adsdraw/ad_layout.h"

#include <gtest/gtest.h>

namespace hc::ads {
namespace {

const glm::ivec2 kScreen{1280, 720};

TEST(AdLayout, BannersSitWhereTheirPositionSaysAtTheirSizeClass) {
  struct Case {
    BannerPosition position;
    BannerType type;
    AdBox box;
  };
  // A 320 x 50 banner centred on 1280 starts at (1280 - 320) / 2 = 480. Adaptive and Smart span
  // the full width, so only their vertical position matters. Custom and values outside the enums
  // fall back to the bottom centre, and an unknown type to the plain banner size.
  const Case cases[] = {
      {BannerPosition::Bottom, BannerType::Banner, {{480, 0}, {800, 50}}},
      {BannerPosition::TopRight, BannerType::Leaderboard, {{552, 630}, {1280, 720}}},
      {BannerPosition::CenterLeft, BannerType::Large, {{0, 310}, {320, 410}}},
      {BannerPosition::Top, BannerType::Adaptive, {{0, 670}, {1280, 720}}},
      {BannerPosition::BottomRight, BannerType::Smart, {{0, 0}, {1280, 50}}},
      {BannerPosition::Custom, BannerType::Banner, {{480, 0}, {800, 50}}},
      {static_cast<BannerPosition>(42), static_cast<BannerType>(-1), {{480, 0}, {800, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    EXPECT_EQ(BannerBox(c.position, c.type, kScreen), c.box);
  }
  EXPECT_EQ(MediumRectangleBox(BannerPosition::Center, kScreen), (AdBox{{490, 235}, {790, 485}}));
}

TEST(AdLayout, SizesFollowTheScreenAndStayOnIt) {
  EXPECT_FLOAT_EQ(AdDensity({2560, 1440}), 2.0f);
  EXPECT_FLOAT_EQ(AdDensity({2560, 720}), 1.0f) << "the smaller ratio";
  EXPECT_EQ(BannerBox(BannerPosition::Bottom, BannerType::Banner, {2560, 1440}),
            (AdBox{{960, 0}, {1600, 100}}));
  // A skyscraper is taller than a small screen: it is cut to the screen.
  AdBox tall = BannerBox(BannerPosition::Center, BannerType::Skyscraper, {1280, 500});
  EXPECT_GE(tall.min.y, 0);
  EXPECT_LE(tall.max.y, 500);
}

TEST(AdLayout, TheCloseButtonIsInTheTopRightCorner) {
  // The button is 44 pixels square and 16 from the edges: 1280 - 16 = 1264 and 1264 - 44 = 1220.
  EXPECT_EQ(CloseButtonBox(kScreen), (AdBox{{1220, 660}, {1264, 704}}));
  AdBox card = FullScreenCardBox(kScreen);
  EXPECT_EQ(card.center(), Vec2(640, 360));
  EXPECT_FALSE(card.Contains(CloseButtonBox(kScreen).center()));
}

}  // namespace
}  // namespace hc::ads
