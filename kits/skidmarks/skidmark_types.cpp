/*
 * Binds the component's four settings to names as fields, offers the number of kept marks as a
 * property computed from the ring, and exposes Clear as an operation.
 */
#include "kits/skidmarks/skidmark_types.h"

#include "engine/core/type_registry.h"
#include "kits/skidmarks/skidmarks.h"

namespace hc::skidmarks {

void RegisterSkidmarkTypes() {
  TypeBuilder<Skidmarks>("Skidmarks")
      .Field("maxMarks", &Skidmarks::maxMarks)
      .Field("markWidth", &Skidmarks::markWidth)
      .Field("minDistance", &Skidmarks::minDistance)
      .Field("groundOffset", &Skidmarks::groundOffset)
      .Property("markCount", [](const Skidmarks& s) { return s.marks().count(); })
      .Op("Clear", &Skidmarks::Clear)
      .Register();
}

}  // namespace hc::skidmarks
