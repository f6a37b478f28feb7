#include "app/ad_input_guard.h"

#include "kits/ads/ads.h"

namespace hc::app {

void AdInputGuard::BeginFrame(float) {
  const ads::HouseAdService* house = ads::Ads::House();
  const bool covered = house && house->overlay().fullScreen;
  if (!covered) {
    if (switchedOff_) switchedOff_->setEnabled(true);
    switchedOff_ = nullptr;
    return;
  }
  // A scene switch behind the ad brings a new event system: it waits too.
  EventSystem* current = EventSystem::current();
  if (current && current->enabled()) {
    current->setEnabled(false);
    switchedOff_ = current;
  }
}

}  // namespace hc::app
