/*
 * Connects the house service's overlay to input and painting. BeginFrame follows which full-screen
 * ad is showing, runs its clock and turns a complete press on the close button into CloseOverlay;
 * Paint then draws the overlay's current contents using that clock. The service owns what is
 * shown, while the layer keeps only timing and press state.
 */
#include "kits/adsdraw/ad_overlay_layer.h"

#include "engine/input/input.h"
#include "kits/ads/ads.h"
#include "kits/adsdraw/ad_drawing.h"
#include "kits/adsdraw/ad_layout.h"

namespace hc::ads {

void AdOverlayLayer::BeginFrame(float unscaledDeltaTime) {
  HouseAdService* house = Ads::House();
  std::optional<FullScreenAd> showing = house ? house->overlay().fullScreen : std::nullopt;
  // A change of ad also drops half-finished presses, so a press begun on one ad cannot close
  // another.
  if (showing != shown_) {
    shown_ = showing;
    secondsShown_ = 0.0f;
    mouseArmed_ = false;
    armedFingers_.clear();
  } else if (showing) {
    secondsShown_ += unscaledDeltaTime;
  }
  if (!showing) return;

  const InputState& input = Input::Current();
  const AdBox close = CloseButtonBox(input.screenSize());
  bool closed = false;
  // Down is handled before up, so a click that starts and ends within one frame still counts. A
  // press that starts elsewhere disarms the button.
  if (input.GetMouseButtonDown(0)) mouseArmed_ = close.Contains(input.mousePosition());
  if (input.GetMouseButtonUp(0)) {
    closed = mouseArmed_ && close.Contains(input.mousePosition());
    mouseArmed_ = false;
  }
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    if (touch.phase == TouchPhase::Began && close.Contains(touch.position))
      armedFingers_.insert(touch.fingerId);
    // The finger is forgotten wherever it lifts, but closes the ad only when it lifts on the
    // button.
    if (touch.phase == TouchPhase::Ended && armedFingers_.erase(touch.fingerId))
      closed = closed || close.Contains(touch.position);
  }
  // Called once, after all input is read, because the close handler may show another ad that the
  // same frame's input must not close.
  if (closed) house->CloseOverlay();
}

void AdOverlayLayer::Paint(Painter2D& painter) {
  HouseAdService* house = Ads::House();
  if (!house) return;
  const AdOverlay& overlay = house->overlay();
  const glm::ivec2 screen = painter.screenSize();
  const float d = AdDensity(screen);
  if (overlay.banner)
    DrawBanner(painter, BannerBox(overlay.banner->position, overlay.banner->type, screen), d);
  if (overlay.mediumRectangle)
    DrawMediumRectangle(painter, MediumRectangleBox(overlay.mediumRectangle->position, screen), d);
  if (overlay.fullScreen) DrawFullScreenAd(painter, *overlay.fullScreen, secondsShown_);
}

}  // namespace hc::ads
