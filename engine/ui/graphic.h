#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace hc {

// Something drawn in an interface tree, filling its object's rectangle. Graphics are what the
// pointer hits: raycastTarget lets one be seen but not hit (a label over a button).
class Graphic : public Component {
 public:
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  Rect ScreenRect() const;
  // The colour to draw with: `color`, tinted by the state of controls that have one.
  virtual Vec4 DisplayColor() const { return color; }

 protected:
  Graphic() = default;
};

}  // namespace hc
