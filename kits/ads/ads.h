#pragma once

#include <memory>

#include "kits/ads/ad_service.h"
#include "kits/ads/house_ad_service.h"

namespace hc::ads {

// The advertising service the game talks to, one per engine: the house service until another
// backend is set. Main thread only.
class Ads {
 public:
  static AdService& Service();
  // Replaces the service; null puts a fresh house service back.
  static void SetService(std::unique_ptr<AdService> service);
  // A fresh house service, made current. Tests read its requests and overlay.
  static HouseAdService& UseHouseService(HouseAdSettings settings = {});
  // The house service when it is the one in use, else null.
  static HouseAdService* House();
};

}  // namespace hc::ads
