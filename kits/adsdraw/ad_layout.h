#pragma once

#include <glm/glm.hpp>

#include "engine/core/math.h"
#include "kits/ads/ad_types.h"

namespace hc::ads {

// A rectangle on the screen in pixels, origin bottom-left, y up.
struct AdBox {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }

  friend bool operator==(const AdBox&, const AdBox&) = default;
};

// Ad sizes are density-independent pixels, as ad networks give them: one per screen pixel on
// the game's 1280x720 reference screen, scaled with the smaller of the two ratios elsewhere.
float AdDensity(glm::ivec2 screen);

// The size class's size in density-independent pixels; adaptive and smart banners span the
// screen's width (0 here).
Vec2 BannerSize(BannerType type);

// Where a banner of the type sits at the position, kept inside the screen. "Custom" positions
// and values outside the enumeration sit at the bottom centre.
AdBox BannerBox(BannerPosition position, BannerType type, glm::ivec2 screen);
// The 300x250 medium rectangle at the position.
AdBox MediumRectangleBox(BannerPosition position, glm::ivec2 screen);

// A full-screen ad's close button, in its top-right corner.
AdBox CloseButtonBox(glm::ivec2 screen);
// The card in the middle of a full-screen ad.
AdBox FullScreenCardBox(glm::ivec2 screen);

}  // namespace hc::ads
