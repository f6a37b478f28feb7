#pragma once

#include "kits/analytics/event_store.h"

namespace hc::analytics {

// Reports an uncaught error, one that ends the process through std::terminate on any thread,
// as a fatal error in the watched analytics file, then lets the process end as it would have.
class CrashReporter {
 public:
  // Reports into `store` from now on; null stops reporting. The first call installs the
  // terminate handler, which passes on to the one installed before it.
  static void Watch(EventStore* store);
  // Stops reporting if `store` is the one watched.
  static void Unwatch(EventStore* store);
};

}  // namespace hc::analytics
