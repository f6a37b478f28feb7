/*
 * Checks the analytics dependencies asynchronously and, back on the main thread, turns on fatal
 * reporting of uncaught exceptions and data collection. With any other status than Available it
 * only logs an error, and neither is switched on here.
 */
#include "game/services/initialize_firebase.h"

#include <string>

#include "engine/platform/log.h"
#include "kits/analytics/analytics.h"

void InitializeFirebase::Start() {
  using hc::analytics::DependencyStatus;
  hc::analytics::Analytics::Service().CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      [](DependencyStatus status) {
        auto& service = hc::analytics::Analytics::Service();
        if (status == DependencyStatus::Available) {
          service.ReportUncaughtExceptionsAsFatal(true);
          service.SetAnalyticsCollectionEnabled(true);
        } else {
          hc::log::Error("Could not resolve all Firebase dependencies: " +
                         std::string(hc::analytics::Name(status)));
        }
      });
}
