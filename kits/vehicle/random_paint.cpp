/*
 * Draws one index for the whole vehicle; without colours, chosen stays -1 and the materials stay
 * as they are.
 */
#include "kits/vehicle/random_paint.h"

#include "engine/core/random.h"

namespace hc::vehicle {

void RandomPaint::Awake() {
  if (colors.empty()) return;
  chosen_ = Random::Range(0, static_cast<int>(colors.size()));
  for (const Ref<Renderer>& panel : panels) {
    if (Renderer* r = panel.get()) r->material()->color = colors[static_cast<std::size_t>(chosen_)];
  }
}

}  // namespace hc::vehicle
