/*
 * Runs the dependency check and routes events by its outcome. CheckAndFixDependenciesAsync opens
 * the file on a worker thread, and a main-thread continuation passes the result to Adopt, which
 * takes the store and writes the events that waited, or logs the failure and drops them.
 * RecordEvent stores, queues or drops an event depending on store_, status_ and checking_. The
 * worker touches only its own captures, so these members need no lock while the public methods
 * stay on the main thread.
 */
#include "kits/analytics/local_analytics_service.h"

#include <fmt/format.h>

#include <utility>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "kits/analytics/crash_reporter.h"

namespace hc::analytics {

LocalAnalyticsService::LocalAnalyticsService(LocalAnalyticsSettings settings)
    : settings_(std::move(settings)), self_(std::make_shared<LocalAnalyticsService*>(this)) {}

LocalAnalyticsService::~LocalAnalyticsService() {
  self_.reset();
  // A std::thread destroyed while joinable ends the program, so even a worker that has finished is
  // joined.
  if (worker_.joinable()) worker_.join();
  CrashReporter::Unwatch(store_.get());
}

Task<DependencyStatus> LocalAnalyticsService::CheckAndFixDependenciesAsync() {
  // checking_ stays set until Adopt runs, not just until the worker ends, so a call in between
  // starts no second check.
  if (checking_) return checking_->task();
  if (store_) {
    TaskSource<DependencyStatus> done;
    done.SetResult(DependencyStatus::Available);
    return done.task();
  }
  // A failed check leaves its finished thread joinable, and assigning a new thread over it would
  // end the program.
  if (worker_.joinable()) worker_.join();

  std::filesystem::path file =
      settings_.file.empty() ? DataFolder::Path() / "analytics.sqlite" : settings_.file;
  TaskSource<DependencyStatus> source;
  // Copies of a TaskSource share one state, so the worker's copy completes this task too.
  checking_ = source;
  // Written by the worker before it sets the result; read on the main thread after.
  auto outcome = std::make_shared<EventStore::Opened>();
  source.task().ContinueWithOnMainThread([self = std::weak_ptr(self_), outcome](DependencyStatus) {
    if (auto alive = self.lock()) (*alive)->Adopt(std::move(*outcome));
  });
  worker_ = std::thread([source, outcome, file]() mutable {
    *outcome = EventStore::Open(file);
    source.SetResult(outcome->status);
  });
  return source.task();
}

void LocalAnalyticsService::Adopt(EventStore::Opened opened) {
  checking_.reset();
  status_ = opened.status;
  overflowReported_ = false;
  if (!opened.store) {
    log::EngineError(fmt::format("analytics: {}; events are not kept ({} that waited are dropped)",
                                 opened.reason, pending_.size()));
    pending_.clear();
    return;
  }
  store_ = std::move(opened.store);
  if (fatal_) CrashReporter::Watch(store_.get());
  for (const PendingEvent& e : std::exchange(pending_, {})) Store(e.time, e.name, e.parameters);
}

void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
}

void LocalAnalyticsService::ReportUncaughtExceptionsAsFatal(bool fatal) {
  fatal_ = fatal;
  if (!store_) return;
  if (fatal) {
    CrashReporter::Watch(store_.get());
  } else {
    CrashReporter::Unwatch(store_.get());
  }
}

void LocalAnalyticsService::RecordEvent(std::string_view name,
                                        std::span<const EventParameter> parameters) {
  if (!collectionEnabled_) return;
  auto now = std::chrono::system_clock::now();
  if (store_) {
    Store(now, name, parameters);
    return;
  }
  // A failed check leaves nowhere to keep the event until another check is started.
  if (status_ && !checking_) return;
  // With a limit of 1000, the 1001st event is dropped with a log line and later ones silently.
  if (pending_.size() >= settings_.maxPendingEvents) {
    if (!overflowReported_) {
      log::EngineError(fmt::format(
          "analytics: {} events already wait for the dependency check; dropping \"{}\" and "
          "later ones until it completes",
          pending_.size(), name));
      overflowReported_ = true;
    }
    return;
  }
  pending_.push_back({now, std::string(name), {parameters.begin(), parameters.end()}});
}

void LocalAnalyticsService::Store(EventStore::TimePoint time, std::string_view name,
                                  std::span<const EventParameter> parameters) {
  Status stored = store_->AppendEvent(time, name, parameters);
  // Only the first failure of a run is logged: fail, fail, success, fail logs twice.
  if (!stored && !storeFailing_) {
    log::EngineError(stored.Message() + "; the event is dropped");
  }
  storeFailing_ = !stored;
}

}  // namespace hc::analytics
