/*
 * Turns std::terminate into a row in the watched EventStore. Watch installs the handler once and
 * sets the store, which an atomic pointer shares with whichever thread terminates.
 */
#include "kits/analytics/crash_reporter.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

namespace hc::analytics {
namespace {

std::atomic<EventStore*> watched{nullptr};
std::terminate_handler previous = nullptr;
std::once_flag installed;

std::string Describe(std::exception_ptr error) {
  if (!error) return "terminate called without an active exception";
  try {
    // Rethrowing is how the type behind an exception_ptr is found, so that what() can be read.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return fmt::format("uncaught exception: {}", e.what());
  } catch (...) {
    return "uncaught exception of a type not derived from std::exception";
  }
}

[[noreturn]] void OnTerminate() {
  // Taken out first, so that a failure inside the report cannot report again.
  if (EventStore* store = watched.exchange(nullptr)) {
    store->AppendFatalError(std::chrono::system_clock::now(), Describe(std::current_exception()));
  }
  if (previous) previous();
  // A terminate handler must not return, even if the previous one does.
  std::abort();
}

}  // namespace

void CrashReporter::Watch(EventStore* store) {
  std::call_once(installed, [] { previous = std::set_terminate(OnTerminate); });
  watched.store(store);
}

// Compares before clearing, so an old store going away does not stop reports into a newer one.
void CrashReporter::Unwatch(EventStore* store) { watched.compare_exchange_strong(store, nullptr); }

}  // namespace hc::analytics
