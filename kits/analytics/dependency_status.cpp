/*
 * Maps each status to its name; the switch has no default, so compilers can warn about a forgotten
 * enumerator, and values outside the enumeration read as UnavailableOther.
 */
#include "kits/analytics/dependency_status.h"

namespace hc::analytics {

std::string_view Name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

}  // namespace hc::analytics
