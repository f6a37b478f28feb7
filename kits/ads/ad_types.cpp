/*
 * Turns the ad enumerations into names by using each value as an array index.
 */
#include "kits/ads/ad_types.h"

#include <array>
#include <cstddef>

namespace hc::ads {
namespace {

template <std::size_t N, typename E>
std::string_view Lookup(const std::array<std::string_view, N>& names, E value) {
  // A negative value wraps to a huge index, so it fails the bound check like one past the end and
  // gives an empty view.
  auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : std::string_view();
}

// The order must follow the enumerators' numbers: Top is 7, so its name sits at index 7.
constexpr std::array<std::string_view, 10> kPositions = {
    "Bottom",      "BottomLeft", "BottomRight", "Center",  "CenterLeft",
    "CenterRight", "Custom",     "Top",         "TopLeft", "TopRight"};
constexpr std::array<std::string_view, 10> kTypes = {
    "Banner",    "Large",       "BannerShort",     "Custom",     "Adaptive",
    "IABBanner", "Leaderboard", "MediumRectangle", "Skyscraper", "Smart"};
constexpr std::array<std::string_view, 3> kFullScreen = {"Interstitial", "RewardedVideo",
                                                         "RewardedInterstitial"};

}  // namespace

std::string_view Name(BannerPosition position) { return Lookup(kPositions, position); }
std::string_view Name(BannerType type) { return Lookup(kTypes, type); }
std::string_view Name(FullScreenAd ad) { return Lookup(kFullScreen, ad); }

}  // namespace hc::ads
