#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/enum_members.h"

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
constexpr auto MembersOf(BannerPosition) {
  return std::to_array<EnumMember<BannerPosition>>({
      {BannerPosition::Bottom, "Bottom"},
      {BannerPosition::BottomLeft, "BottomLeft"},
      {BannerPosition::BottomRight, "BottomRight"},
      {BannerPosition::Center, "Center"},
      {BannerPosition::CenterLeft, "CenterLeft"},
      {BannerPosition::CenterRight, "CenterRight"},
      {BannerPosition::Custom, "Custom"},
      {BannerPosition::Top, "Top"},
      {BannerPosition::TopLeft, "TopLeft"},
      {BannerPosition::TopRight, "TopRight"},
  });
}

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
constexpr auto MembersOf(BannerType) {
  return std::to_array<EnumMember<BannerType>>({
      {BannerType::Banner, "Banner"},
      {BannerType::Large, "Large"},
      {BannerType::BannerShort, "BannerShort"},
      {BannerType::Custom, "Custom"},
      {BannerType::Adaptive, "Adaptive"},
      {BannerType::IABBanner, "IABBanner"},
      {BannerType::Leaderboard, "Leaderboard"},
      {BannerType::MediumRectangle, "MediumRectangle"},
      {BannerType::Skyscraper, "Skyscraper"},
      {BannerType::Smart, "Smart"},
  });
}

// The placements that cover the whole screen until the player closes them.
enum class FullScreenAd { Interstitial, RewardedVideo, RewardedInterstitial };
constexpr auto MembersOf(FullScreenAd) {
  return std::to_array<EnumMember<FullScreenAd>>({
      {FullScreenAd::Interstitial, "Interstitial"},
      {FullScreenAd::RewardedVideo, "RewardedVideo"},
      {FullScreenAd::RewardedInterstitial, "RewardedInterstitial"},
  });
}

// Called once, on the main thread, when a full-screen ad closes.
using AdClosed = std::function<void()>;

}  // namespace hc::ads
