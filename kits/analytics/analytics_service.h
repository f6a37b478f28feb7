#pragma once

#include <span>
#include <string_view>

#include "kits/analytics/dependency_status.h"
#include "kits/analytics/event_parameter.h"
#include "kits/analytics/task.h"

namespace hc::analytics {

// The analytics service as the game sees it: exactly the calls the game makes. The local
// service implements it; a network backend can take its place. Main thread only.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // Checks, and where it can fixes, what the service needs; the task yields the status.
  virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
  // Collection starts off; events logged while it is off are dropped.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // Crash reporting: whether an uncaught error that ends the app is reported as fatal.
  virtual void ReportUncaughtExceptionsAsFatal(bool fatal) = 0;

  void LogEvent(std::string_view name) { RecordEvent(name, {}); }
  void LogEvent(std::string_view name, std::string_view parameterName,
                std::string_view parameterValue) {
    const EventParameter parameter{std::string(parameterName), std::string(parameterValue)};
    RecordEvent(name, std::span(&parameter, 1));
  }
  void LogEvent(std::string_view name, std::span<const EventParameter> parameters) {
    RecordEvent(name, parameters);
  }

 protected:
  // Every LogEvent form ends here. Names and values are texts taken as they are.
  virtual void RecordEvent(std::string_view name, std::span<const EventParameter> parameters) = 0;
};

}  // namespace hc::analytics
