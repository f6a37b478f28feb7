#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace hc {

// An on-screen button: a press raises onClick.
class Button : public Component {
 public:
  bool interactable = true;
  Event onClick;

  // A press, from a tap, a click or automation: raises onClick when the button is interactable
  // and active.
  void Click();
};

}  // namespace hc
