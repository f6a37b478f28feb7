#pragma once

#include <string_view>

namespace hc::analytics {

// The outcome of the analytics service's dependency check.
enum class DependencyStatus {
  Available,
  // The data folder is missing and cannot be created.
  UnavailableMissing,
  // The data folder or the analytics file cannot be written.
  UnavailablePermission,
  // The analytics file is damaged and cannot be replaced.
  UnavailableInvalid,
  // Anything else (a full disk, an I/O error).
  UnavailableOther,
};

// The enumerator's name, as error lines show it.
std::string_view Name(DependencyStatus status);

}  // namespace hc::analytics
