#pragma once

#include <functional>
#include <string_view>

namespace hc::ads {

// Where a banner or a medium rectangle sits on screen, in the numbering ad services share.
enum class BannerPosition {
  Bottom = 0,
  BottomLeft = 1,
  BottomRight = 2,
  Center = 3,
  CenterLeft = 4,
  CenterRight = 5,
  Custom = 6,
  Top = 7,
  TopLeft = 8,
  TopRight = 9,
};

// A banner's size class, in the same shared numbering.
enum class BannerType {
  Banner = 0,
  Large = 1,
  BannerShort = 2,
  Custom = 3,
  Adaptive = 4,
  IABBanner = 5,
  Leaderboard = 6,
  MediumRectangle = 7,
  Skyscraper = 8,
  Smart = 9,
};

// The placements that cover the whole screen until the player closes them.
enum class FullScreenAd { Interstitial, RewardedVideo, RewardedInterstitial };

// Called once, on the main thread, when a full-screen ad closes.
using AdClosed = std::function<void()>;

// The enumerator's name; empty for a value outside the enumeration (scene data may hold one).
std::string_view Name(BannerPosition position);
std::string_view Name(BannerType type);
std::string_view Name(FullScreenAd ad);

}  // namespace hc::ads
