/*
 * Paints the house ads through Painter2D, in pixels with y pointing up. DrawBanner picks Strip or
 * Card by the shape of its box, DrawMediumRectangle always uses Card, and DrawFullScreenAd covers
 * the screen before it picks Card or RewardedVideo. Those layouts share small helpers for
 * backgrounds, frames, fitted text, buttons and the badge, and size their parts as fractions of
 * the box. No state is kept between calls. Later draws land on top of earlier ones, so each layout
 * starts with its background and ends with its badge.
 */
#include "kits/adsdraw/ad_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hc::ads {

namespace {

// Sprites shared with the interface (textures/sprites/ under the assets root).
constexpr const char* kRounded = "sprites/rounded";
constexpr const char* kStar = "sprites/star";
constexpr const char* kPlay = "sprites/play";
constexpr const char* kClose = "sprites/close";

const Vec4 kNight{0.09f, 0.07f, 0.19f, 0.98f};
const Vec4 kDusk{0.20f, 0.11f, 0.33f, 0.98f};
const Vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kGreen{0.13f, 0.70f, 0.33f, 1.0f};
const Vec4 kBadge{1.0f, 0.85f, 0.25f, 1.0f};
const Vec4 kInk{0.08f, 0.06f, 0.12f, 1.0f};

// A vertical gradient as horizontal bands.
void Gradient(Painter2D& p, const AdBox& box, const Vec4& top, const Vec4& bottom) {
  constexpr int kBands = 24;
  for (int i = 0; i < kBands; ++i) {
    // Band 0 is the lowest, since y grows upwards. A band's y1 and the next band's y0 come from
    // the same expression, so no gap opens between them.
    float y0 = box.min.y + box.height() * static_cast<float>(i) / kBands;
    float y1 = box.min.y + box.height() * static_cast<float>(i + 1) / kBands;
    // The colour is taken at the middle of the band: band 0 is 0.5/24, about 2%, of the way from
    // bottom to top, and band 23 about 98%.
    float t = (static_cast<float>(i) + 0.5f) / kBands;
    p.FillRect({box.min.x, y0}, {box.max.x, y1}, glm::mix(bottom, top, t));
  }
}

// Four bars laid just inside the edges, so the frame never grows the box. The bars overlap in the
// corners, where a translucent colour would be blended twice.
void Frame(Painter2D& p, const AdBox& box, float width, const Vec4& color) {
  p.FillRect(box.min, {box.max.x, box.min.y + width}, color);
  p.FillRect({box.min.x, box.max.y - width}, box.max, color);
  p.FillRect(box.min, {box.min.x + width, box.max.y}, color);
  p.FillRect({box.max.x - width, box.min.y}, box.max, color);
}

// The largest pixel size up to `pixelSize` at which the text fits `maxWidth`.
float FitSize(Painter2D& p, const std::string& text, float maxWidth, float pixelSize,
              FontStyle style) {
  // Relies on width growing in proportion to pixel size, so one measurement is enough: text 200
  // wide at size 40 with 100 allowed gives 20. Rounding down keeps the result from exceeding the
  // limit, and text of no width keeps the asked size, which also avoids dividing by zero.
  float width = p.MeasureText(text, pixelSize, style).width;
  if (width <= maxWidth || width <= 0.0f) return pixelSize;
  return std::floor(pixelSize * maxWidth / width);
}

// One line of text centred on `center` (its capitals centred vertically).
void CenteredText(Painter2D& p, const std::string& text, Vec2 center, float pixelSize,
                  const Vec4& color, FontStyle style) {
  TextMetrics m = p.MeasureText(text, pixelSize, style);
  // DrawText is given a baseline, not a centre. With an ascent of 20 the capitals count as 14.4
  // high, so the baseline goes 7.2 below the centre.
  float capital = m.ascent * 0.72f;
  p.DrawText(text, {center.x - m.width * 0.5f, center.y - capital * 0.5f}, pixelSize, color, style);
}

void PillButton(Painter2D& p, const AdBox& box, const std::string& label, const Vec4& color,
                float d) {
  // The shadow is the same sprite in translucent black, 3 density-independent pixels lower. It has
  // to be drawn before the button that covers it.
  p.DrawTexture(box.min + Vec2(0, -3 * d), box.max + Vec2(0, -3 * d), kRounded, {0, 0, 0, 0.35f});
  p.DrawTexture(box.min, box.max, kRounded, color);
  float size = FitSize(p, label, box.width() * 0.8f, box.height() * 0.5f, FontStyle::Bold);
  CenteredText(p, label, box.center(), size, kWhite, FontStyle::Bold);
}

// The "Ad" mark every ad carries in its top-left corner.
void Badge(Painter2D& p, const AdBox& box, float d) {
  Vec2 size = Vec2(24, 16) * d;
  // The top-left corner is at max.y because y points up, so the badge hangs down from there.
  Vec2 at{box.min.x, box.max.y - size.y};
  p.FillRect(at, at + size, kBadge);
  CenteredText(p, "Ad", at + size * 0.5f, 12 * d, kInk, FontStyle::Bold);
}

// Lays the strip out from both ends: star from the left, button from the right, text in what
// remains. For a 320x50 box at density 1, pad is 7, the star spans x 31 to 67, text starts at 74,
// the button spans 217 to 313, and room is 217 - 7 - 74 = 136.
void Strip(Painter2D& p, const AdBox& box, float d) {
  Gradient(p, box, kDusk, kNight);
  p.FillRect({box.min.x, box.max.y - 2 * d}, box.max, kGold);
  const float h = box.height();
  const float pad = h * 0.14f;
  const float icon = h - 2 * pad;
  // The extra 24 is the badge's width, which keeps the star clear of it.
  float x = box.min.x + pad + 24 * d;
  p.DrawTexture({x, box.min.y + pad}, {x + icon, box.max.y - pad}, kStar, kGold);
  x += icon + pad;

  // Twice the height, but at most 30% of the width, so that a short strip keeps room for text: at
  // 320x50 that is min(100, 96) = 96.
  const float buttonWidth = std::min(h * 2.0f, box.width() * 0.3f);
  AdBox button{{box.max.x - pad - buttonWidth, box.min.y + pad * 1.3f},
               {box.max.x - pad, box.max.y - pad * 1.3f}};
  PillButton(p, button, "PLAY", kGreen, d);

  const float room = button.min.x - pad - x;
  const std::string title = "HERO CITY";
  const std::string tag = "  New missions every week";
  const float titleSize = h * 0.42f;
  const float tagSize = h * 0.32f;
  // The name, and the tag line after it, each only where it fits.
  const TextMetrics m = p.MeasureText(title, titleSize, FontStyle::Bold);
  if (m.width <= room) {
    // Both texts share the baseline worked out from the larger title, so the smaller tag line sits
    // level with it. The tag's leading spaces make the gap between them.
    const float baseline = box.center().y - m.ascent * 0.72f * 0.5f;
    p.DrawText(title, {x, baseline}, titleSize, kGold, FontStyle::Bold);
    if (m.width + p.MeasureText(tag, tagSize).width <= room)
      p.DrawText(tag, {x + m.width, baseline}, tagSize, kWhite);
  }
  Badge(p, box, d);
}

// A card: name, star, tag line and a button, stacked to fit the box.
void Card(Painter2D& p, const AdBox& box, float d, const std::string& tagLine,
          const std::string& buttonLabel) {
  Gradient(p, box, kDusk, kNight);
  Frame(p, box, 2 * d, kGold);
  const float w = box.width(), h = box.height();
  // Taken from the shorter side, so the star also fits tall, narrow boxes.
  const float star = std::min(w, h) * 0.26f;
  // The middle of the star's top edge; the star, title and tag line are all measured down from it,
  // while the button is measured up from the bottom. In a 300x250 box the star spans y 165 to 230,
  // the title is centred at 137.5, the tag line at 102.5, and the button spans 20 to 60.
  const Vec2 top{box.center().x, box.max.y - h * 0.08f};
  p.DrawTexture({top.x - star * 0.5f, top.y - star}, {top.x + star * 0.5f, top.y}, kStar, kGold);
  float titleSize = FitSize(p, "HERO CITY", w * 0.86f, h * 0.17f, FontStyle::Bold);
  CenteredText(p, "HERO CITY", {top.x, top.y - star - h * 0.11f}, titleSize, kGold,
               FontStyle::Bold);
  float tagSize = FitSize(p, tagLine, w * 0.86f, h * 0.075f, FontStyle::Regular);
  CenteredText(p, tagLine, {top.x, top.y - star - h * 0.25f}, tagSize, kWhite, FontStyle::Regular);
  AdBox button{{box.center().x - w * 0.3f, box.min.y + h * 0.08f},
               {box.center().x + w * 0.3f, box.min.y + h * 0.08f + h * 0.16f}};
  PillButton(p, button, buttonLabel, kGreen, d);
  Badge(p, box, d);
}

// The picture is a still whose progress depends only on `seconds`, so the caller's clock drives
// the bar and the caption.
void RewardedVideo(Painter2D& p, const AdBox& card, float d, float seconds) {
  Gradient(p, card, kDusk, kNight);
  Frame(p, card, 2 * d, kGold);
  const float w = card.width(), h = card.height();
  CenteredText(p, "REWARDED VIDEO", {card.center().x, card.max.y - h * 0.08f},
               FitSize(p, "REWARDED VIDEO", w * 0.8f, h * 0.07f, FontStyle::Bold), kGold,
               FontStyle::Bold);
  // The "video": a night scene with a play mark, and its progress underneath.
  AdBox screen{{card.min.x + w * 0.08f, card.min.y + h * 0.30f},
               {card.max.x - w * 0.08f, card.max.y - h * 0.16f}};
  Gradient(p, screen, {0.16f, 0.26f, 0.52f, 1}, {0.03f, 0.04f, 0.10f, 1});
  const float mark = std::min(screen.width(), screen.height()) * 0.4f;
  Vec2 c = screen.center();
  p.DrawTexture(c - Vec2(mark * 0.5f), c + Vec2(mark * 0.5f), kPlay, {1, 1, 1, 0.9f});
  // Held at 1 once the time is up, which keeps the bar inside its track and switches the caption.
  // After 2 of the 5 seconds it is 0.4.
  const float t = std::clamp(seconds / kRewardedVideoSeconds, 0.0f, 1.0f);
  AdBox bar{{screen.min.x, screen.min.y - h * 0.05f}, {screen.max.x, screen.min.y - h * 0.03f}};
  p.FillRect(bar.min, bar.max, {1, 1, 1, 0.2f});
  p.FillRect(bar.min, {bar.min.x + bar.width() * t, bar.max.y}, kGold);
  // Whole seconds left, rounded up; a hair under a whole second still counts as it.
  const int left = static_cast<int>(std::ceil(kRewardedVideoSeconds - seconds - 1e-3f));
  std::string caption = t < 1.0f ? "Your reward in " + std::to_string(left) + " s"
                                 : "Reward earned! Close the ad to collect it";
  CenteredText(p, caption, {card.center().x, card.min.y + h * 0.13f},
               FitSize(p, caption, w * 0.86f, h * 0.065f, FontStyle::Regular), kWhite,
               FontStyle::Regular);
  Badge(p, card, d);
}

void CloseButton(Painter2D& p, glm::ivec2 screen) {
  AdBox box = CloseButtonBox(screen);
  p.DrawTexture(box.min, box.max, kClose, kWhite);
}

}  // namespace

void DrawBanner(Painter2D& painter, const AdBox& box, float density) {
  if (box.width() <= 0.0f || box.height() <= 0.0f) return;
  // A box at least three times as wide as it is high gets the strip: 320x100 has a ratio of 3.2
  // and does, while 160x600 gets the card.
  if (box.width() >= box.height() * 3.0f)
    Strip(painter, box, density);
  else
    Card(painter, box, density, "Become the hero your city needs", "PLAY");
}

void DrawMediumRectangle(Painter2D& painter, const AdBox& box, float density) {
  if (box.width() <= 0.0f || box.height() <= 0.0f) return;
  Card(painter, box, density, "Become the hero your city needs", "PLAY NOW");
}

void DrawFullScreenAd(Painter2D& painter, FullScreenAd ad, float secondsShown) {
  const glm::ivec2 screen = painter.screenSize();
  const float d = AdDensity(screen);
  Gradient(painter, {{0, 0}, Vec2(screen)}, {0.05f, 0.06f, 0.16f, 0.97f},
           {0.01f, 0.01f, 0.04f, 0.97f});
  const AdBox card = FullScreenCardBox(screen);
  // No default: a value outside the enumeration leaves just the backdrop and the close button, so
  // the ad can still be dismissed.
  switch (ad) {
    case FullScreenAd::Interstitial:
      Card(painter, card, d, "Fly, fight and drive across the city", "PLAY NOW");
      break;
    case FullScreenAd::RewardedVideo:
      RewardedVideo(painter, card, d, secondsShown);
      break;
    case FullScreenAd::RewardedInterstitial:
      Card(painter, card, d, "Thanks for watching: your reward is on its way", "CONTINUE");
      break;
  }
  // Drawn last so that the card cannot cover it.
  CloseButton(painter, screen);
}

}  // namespace hc::ads
