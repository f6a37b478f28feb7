/*
 * Matches a state's short or layer-qualified name without building the joined string.
 */
#include "engine/anim/animator_state_info.h"

namespace hc {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (stateName == name) return true;
  // Requiring the exact length first keeps the index of the dot in range.
  return stateName.size() == layerName.size() + 1 + name.size() &&
         stateName.starts_with(layerName) && stateName[layerName.size()] == '.' &&
         stateName.ends_with(name);
}

}  // namespace hc
