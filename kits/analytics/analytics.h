#pragma once

#include <memory>

#include "kits/analytics/analytics_service.h"
#include "kits/analytics/local_analytics_service.h"

namespace hc::analytics {

// The analytics service the game talks to, one per engine: the local service until another
// backend is set. Main thread only.
class Analytics {
 public:
  static AnalyticsService& Service();
  // Replaces the service; null puts a fresh local service back.
  static void SetService(std::unique_ptr<AnalyticsService> service);
  // A fresh local service, made current.
  static LocalAnalyticsService& UseLocalService(LocalAnalyticsSettings settings = {});
  // The local service when it is the one in use, else null.
  static LocalAnalyticsService* Local();
};

}  // namespace hc::analytics
