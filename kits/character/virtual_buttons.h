#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"

namespace hc::character {

// Named buttons that are not keyboard keys: the on-screen buttons of touch play (Mobile) and the
// named buttons of a game controller (Joystick). Whatever drives a button presses and releases
// it by name at any time; like keys, the change shows at the start of the next frame, and a
// button changes at most once per frame, so a press and release in one frame read as down for
// that next frame and up the frame after. Both sets are services of the current engine.
class VirtualButtons : public EngineSystem {
 public:
  static VirtualButtons& Mobile();
  static VirtualButtons& Joystick();

  void Press(const std::string& name);
  void Release(const std::string& name);

  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;

  void BeginFrame(float unscaledDeltaTime) override;

 private:
  struct Button {
    bool held = false;
    bool down = false;
  };
  std::map<std::string, Button, std::less<>> buttons_;
  std::vector<std::pair<std::string, bool>> queue_;
};

}  // namespace hc::character
