#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace hc::vehicle {

// Gives a vehicle one paint colour, drawn from `colors` when it wakes, on every renderer of
// `panels` (each then draws its own copy of its material).
class RandomPaint final : public Component {
 public:
  std::vector<Vec4> colors;
  std::vector<Ref<Renderer>> panels;

  int chosen() const { return chosen_; }

  void Awake() override;

 private:
  int chosen_ = -1;
};

}  // namespace hc::vehicle
