#include "kits/character/virtual_buttons.h"

#include <set>

#include "engine/core/engine.h"

namespace hc::character {

VirtualButtons& VirtualButtons::Mobile() {
  static VirtualButtons buttons;
  return buttons;
}

VirtualButtons& VirtualButtons::Joystick() {
  static VirtualButtons buttons;
  return buttons;
}

void VirtualButtons::Attach() {
  Engine& engine = Engine::Current();
  if (engineId_ == engine.id()) return;
  // A new engine starts with every button up.
  engineId_ = engine.id();
  buttons_.clear();
  queue_.clear();
  engine.AddSystem(this);
}

void VirtualButtons::Press(const std::string& name) {
  Attach();
  queue_.emplace_back(name, true);
}

void VirtualButtons::Release(const std::string& name) {
  Attach();
  queue_.emplace_back(name, false);
}

bool VirtualButtons::GetButton(std::string_view name) const {
  if (!Engine::Exists() || engineId_ != Engine::Current().id()) return false;
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool VirtualButtons::GetButtonDown(std::string_view name) const {
  if (!Engine::Exists() || engineId_ != Engine::Current().id()) return false;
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
      later.emplace_back(std::move(name), press);
      continue;
    }
    if (button.held == press) continue;
    button.held = press;
    button.down = press;
    changed.insert(name);
  }
  queue_ = std::move(later);
}

}  // namespace hc::character
