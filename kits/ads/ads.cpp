#include "kits/ads/ads.h"

namespace hc::ads {
namespace {

std::unique_ptr<AdService>& Current() {
  static std::unique_ptr<AdService> service = std::make_unique<HouseAdService>();
  return service;
}

}  // namespace

AdService& Ads::Service() { return *Current(); }

void Ads::SetService(std::unique_ptr<AdService> service) {
  Current() = service ? std::move(service) : std::make_unique<HouseAdService>();
}

HouseAdService& Ads::UseHouseService(HouseAdSettings settings) {
  auto house = std::make_unique<HouseAdService>(std::move(settings));
  HouseAdService& result = *house;
  Current() = std::move(house);
  return result;
}

HouseAdService* Ads::House() { return dynamic_cast<HouseAdService*>(Current().get()); }

}  // namespace hc::ads
