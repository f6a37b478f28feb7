/*
 * Holds the current analytics service in a per-engine slot that starts with a local service and is
 * never left null by these setters, which lets Service() dereference it unchecked. Replacing the
 * service destroys the old one, so references to it must not be kept.
 */
#include "kits/analytics/analytics.h"

#include "engine/core/engine.h"
namespace hc::analytics {
namespace {

struct CurrentAnalyticsService {
  std::unique_ptr<AnalyticsService> service = std::make_unique<LocalAnalyticsService>();
};
std::unique_ptr<AnalyticsService>& Current() { return CurrentService<CurrentAnalyticsService>().service; }

}  // namespace

AnalyticsService& Analytics::Service() { return *Current(); }

void Analytics::SetService(std::unique_ptr<AnalyticsService> service) {
  Current() = service ? std::move(service) : std::make_unique<LocalAnalyticsService>();
}

LocalAnalyticsService& Analytics::UseLocalService(LocalAnalyticsSettings settings) {
  auto local = std::make_unique<LocalAnalyticsService>(std::move(settings));
  // Taken before the move; the object itself stays put, so the reference remains valid.
  LocalAnalyticsService& result = *local;
  Current() = std::move(local);
  return result;
}

LocalAnalyticsService* Analytics::Local() {
  return dynamic_cast<LocalAnalyticsService*>(Current().get());
}

}  // namespace hc::analytics
