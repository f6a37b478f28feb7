#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kits/analytics/analytics_service.h"
#include "kits/analytics/event_store.h"

namespace hc::analytics {

struct LocalAnalyticsSettings {
  // The analytics file; empty: "analytics.sqlite" in the data folder as it is when a check
  // starts.
  std::filesystem::path file;
  // Events logged with collection on before a check has made the file available wait for it,
  // up to this many; later ones are dropped.
  std::size_t maxPendingEvents = 1000;
};

// The analytics service that keeps events in a SQLite file of the data folder. The dependency
// check opens (creating, or replacing a damaged) file on a worker thread. Events are stored at
// once while collection is on and the file is open, wait while a check may still open it, and
// are dropped once a check has failed or while collection is off.
class LocalAnalyticsService final : public AnalyticsService {
 public:
  explicit LocalAnalyticsService(LocalAnalyticsSettings settings = {});
  // Waits for a check still running; its continuations are not run.
  ~LocalAnalyticsService() override;
  LocalAnalyticsService(const LocalAnalyticsService&) = delete;
  LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

  // While a check runs, the same task; once one has made the file available, a completed task.
  // The service takes the file in the first continuation, so the caller's find it ready.
  Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  // Takes effect once the file is available.
  void ReportUncaughtExceptionsAsFatal(bool fatal) override;

  bool collectionEnabled() const { return collectionEnabled_; }
  bool reportsUncaughtExceptionsAsFatal() const { return fatal_; }
  // The status of the last check that completed; none before.
  std::optional<DependencyStatus> status() const { return status_; }
  std::size_t pendingEventCount() const { return pending_.size(); }

 protected:
  void RecordEvent(std::string_view name, std::span<const EventParameter> parameters) override;

 private:
  struct PendingEvent {
    EventStore::TimePoint time;
    std::string name;
    std::vector<EventParameter> parameters;
  };

  void Adopt(EventStore::Opened opened);
  void Store(EventStore::TimePoint time, std::string_view name,
             std::span<const EventParameter> parameters);

  LocalAnalyticsSettings settings_;
  bool collectionEnabled_ = false;
  bool fatal_ = false;
  std::optional<DependencyStatus> status_;
  std::optional<TaskSource<DependencyStatus>> checking_;
  std::thread worker_;
  std::unique_ptr<EventStore> store_;
  std::vector<PendingEvent> pending_;
  bool overflowReported_ = false;
  bool storeFailing_ = false;
  // Continuations hold it weakly: one that runs after the service is gone does nothing.
  std::shared_ptr<LocalAnalyticsService*> self_;
};

}  // namespace hc::analytics
