/*
 * Works out where ads go on the screen, as pure functions of the screen size. AdDensity turns the
 * fixed sizes into pixels; BannerBox and MediumRectangleBox scale a size by it and pass it to
 * Place, which shrinks it to the screen and anchors it. Drawing and hit testing can both call
 * these functions and get the same box.
 */
#include "kits/adsdraw/ad_layout.h"

#include <algorithm>

namespace hc::ads {

namespace {

constexpr Vec2 kReferenceScreen{1280.0f, 720.0f};
constexpr Vec2 kMediumRectangle{300.0f, 250.0f};
constexpr float kCloseSide = 44.0f;
constexpr float kCloseMargin = 16.0f;
constexpr Vec2 kCard{600.0f, 420.0f};

AdBox Place(BannerPosition position, Vec2 size, glm::ivec2 screen) {
  const Vec2 s = Vec2(screen);
  size = glm::min(size, s);
  // Never negative on either axis after the clamp above, so the anchors below stay on the screen.
  // A 320x50 box on 1280x720 leaves 960x670 free, which puts TopRight at (960, 670).
  Vec2 free = s - size;
  Vec2 at{free.x * 0.5f, 0.0f};
  switch (position) {
    case BannerPosition::BottomLeft:
      at = {0.0f, 0.0f};
      break;
    case BannerPosition::BottomRight:
      at = {free.x, 0.0f};
      break;
    case BannerPosition::Center:
      at = free * 0.5f;
      break;
    case BannerPosition::CenterLeft:
      at = {0.0f, free.y * 0.5f};
      break;
    case BannerPosition::CenterRight:
      at = {free.x, free.y * 0.5f};
      break;
    case BannerPosition::Top:
      at = {free.x * 0.5f, free.y};
      break;
    case BannerPosition::TopLeft:
      at = {0.0f, free.y};
      break;
    case BannerPosition::TopRight:
      at = free;
      break;
    default:
      break;  // Bottom, Custom and anything else
  }
  return {at, at + size};
}

}  // namespace

float AdDensity(glm::ivec2 screen) {
  Vec2 ratio = Vec2(screen) / kReferenceScreen;
  // The smaller ratio keeps the reference layout within both sides: 1920x1080 gives 1.5, and
  // 1280x1440 gives min(1, 2) = 1.
  return std::max(0.0f, std::min(ratio.x, ratio.y));
}

Vec2 BannerSize(BannerType type) {
  switch (type) {
    case BannerType::Large:
      return {320.0f, 100.0f};
    case BannerType::BannerShort:
      return {300.0f, 50.0f};
    case BannerType::Adaptive:
    case BannerType::Smart:
      return {0.0f, 50.0f};
    case BannerType::IABBanner:
      return {468.0f, 60.0f};
    case BannerType::Leaderboard:
      return {728.0f, 90.0f};
    case BannerType::MediumRectangle:
      return kMediumRectangle;
    case BannerType::Skyscraper:
      return {160.0f, 600.0f};
    default:
      return {320.0f, 50.0f};  // Banner, Custom and anything else
  }
}

AdBox BannerBox(BannerPosition position, BannerType type, glm::ivec2 screen) {
  const float d = AdDensity(screen);
  Vec2 size = BannerSize(type) * d;
  // A width of 0 from BannerSize means the full screen width, already in pixels, so it is filled
  // in after scaling.
  if (size.x <= 0.0f) size.x = static_cast<float>(screen.x);
  return Place(position, size, screen);
}

AdBox MediumRectangleBox(BannerPosition position, glm::ivec2 screen) {
  return Place(position, kMediumRectangle * AdDensity(screen), screen);
}

AdBox CloseButtonBox(glm::ivec2 screen) {
  const float d = AdDensity(screen);
  const Vec2 topRight = Vec2(screen) - Vec2(kCloseMargin * d);
  // On 1280x720 the button spans (1220, 660) to (1264, 704).
  return {topRight - Vec2(kCloseSide * d), topRight};
}

AdBox FullScreenCardBox(glm::ivec2 screen) {
  // At 600x420 the card takes at most 47% of the width and 58% of the height, so the 90% cap takes
  // hold only if kCard is enlarged.
  Vec2 size = glm::min(kCard * AdDensity(screen), Vec2(screen) * 0.9f);
  Vec2 c = Vec2(screen) * 0.5f;
  return {c - size * 0.5f, c + size * 0.5f};
}

}  // namespace hc::ads
