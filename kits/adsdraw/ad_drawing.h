#pragma once

#include "engine/render/painter_2d.h"
#include "kits/ads/ad_types.h"
#include "kits/adsdraw/ad_layout.h"

namespace hc::ads {

// The house ads' own looks: they advertise the game itself. `density` is AdDensity's.

// A banner: a strip (icon, name, tag line and a play button) when it is wide, else a card.
void DrawBanner(Painter2D& painter, const AdBox& box, float density);
// The medium rectangle: a card with the game's name and a play button.
void DrawMediumRectangle(Painter2D& painter, const AdBox& box, float density);
// A full-screen ad over everything, `secondsShown` after it opened: a rewarded video plays for
// kRewardedVideoSeconds before its reward is earned. Its close button is at CloseButtonBox.
void DrawFullScreenAd(Painter2D& painter, FullScreenAd ad, float secondsShown);

inline constexpr float kRewardedVideoSeconds = 5.0f;

}  // namespace hc::ads
