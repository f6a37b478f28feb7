#pragma once

#include <optional>

#include "kits/ads/ad_types.h"

namespace hc::ads {

struct BannerAd {
  BannerPosition position = BannerPosition::Bottom;
  BannerType type = BannerType::Banner;
};

struct MediumRectangleAd {
  BannerPosition position = BannerPosition::Bottom;
};

// What the house service shows right now, for the window layer to draw: a banner strip, a
// medium rectangle and at most one full-screen ad with a close button on top of both.
struct AdOverlay {
  std::optional<BannerAd> banner;
  std::optional<MediumRectangleAd> mediumRectangle;
  std::optional<FullScreenAd> fullScreen;
};

}  // namespace hc::ads
