/*
 * Keeps one owned advertising service in the engine's CurrentService storage, starting with a
 * house service. Replacing it destroys the previous one, so references and pointers obtained
 * earlier must not be used afterwards.
 */
#include "kits/ads/ads.h"

#include "engine/core/engine.h"
namespace hc::ads {
namespace {

struct CurrentAdService {
  std::unique_ptr<AdService> service = std::make_unique<HouseAdService>();
};
std::unique_ptr<AdService>& Current() { return CurrentService<CurrentAdService>().service; }

}  // namespace

AdService& Ads::Service() { return *Current(); }

void Ads::SetService(std::unique_ptr<AdService> service) {
  Current() = service ? std::move(service) : std::make_unique<HouseAdService>();
}

HouseAdService& Ads::UseHouseService(HouseAdSettings settings) {
  auto house = std::make_unique<HouseAdService>(std::move(settings));
  // Taken before the move; the object keeps its address when ownership passes on.
  HouseAdService& result = *house;
  Current() = std::move(house);
  return result;
}

HouseAdService* Ads::House() { return dynamic_cast<HouseAdService*>(Current().get()); }

}  // namespace hc::ads
