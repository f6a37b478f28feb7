/*
 * Queues presses and releases by name and applies them in BeginFrame, the one place where button
 * state changes. Queries between two frames therefore agree with each other, and a name that never
 * had an event reads as up.
 */
#include "kits/character/virtual_buttons.h"

#include <set>

#include "engine/core/engine.h"

namespace hc::character {

namespace {
// One service type per set.
class MobileButtons final : public VirtualButtons {};
class JoystickButtons final : public VirtualButtons {};
}  // namespace

VirtualButtons& VirtualButtons::Mobile() { return CurrentService<MobileButtons>(); }

VirtualButtons& VirtualButtons::Joystick() { return CurrentService<JoystickButtons>(); }

void VirtualButtons::Press(const std::string& name) { queue_.emplace_back(name, true); }

void VirtualButtons::Release(const std::string& name) { queue_.emplace_back(name, false); }

bool VirtualButtons::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool VirtualButtons::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

void VirtualButtons::BeginFrame(float) {
  for (auto& [name, button] : buttons_) button.down = false;
  std::set<std::string, std::less<>> changed;
  std::vector<std::pair<std::string, bool>> later;
  for (auto& [name, press] : queue_) {
    Button& button = buttons_[name];
    if (changed.contains(name)) {
      // Further events for this name are deferred too and keep their order, so press, release,
      // press spreads over three frames.
      later.emplace_back(std::move(name), press);
      continue;
    }
    // A repeated press or release is dropped without using up the button's one change for this
    // frame.
    if (button.held == press) continue;
    button.held = press;
    button.down = press;
    changed.insert(name);
  }
  queue_ = std::move(later);
}

}  // namespace hc::character
