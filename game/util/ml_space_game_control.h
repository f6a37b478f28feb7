#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "kits/character/generic_input.h"

namespace MLSpace {

// A viewer scene's way out: holding the quit input ends the app. Only for scenes where that is
// what a player expects; in play the same key pauses.
class GameControl final : public hc::Component {
 public:
  static constexpr const char* kHelp =
      "Hold left mouse button to enable camera control.\nw - forward\ns - back\na - left\nd - right";

  hc::Ref<hc::GameObject> onMobileOnly;
  hc::Ref<hc::Text> infoUI;
  hc::character::GenericInput quitInput{"Escape", "", ""};

  // Writes the help text into `infoUI`.
  void info();

  void Update() override;
};

}  // namespace MLSpace
