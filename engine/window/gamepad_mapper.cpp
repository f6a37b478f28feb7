/*
 * Turns SDL controller events into queued key, mouse button and axis changes on InputState,
 * following the bindings. Handle opens and closes controllers and passes motion and button events
 * to OnAxis and OnButton, which meet in Hold for whatever is bound to a key. heldKeys_ and
 * forcedAxes_ record what is pressed or overridden, for all controllers together, so that
 * ReleaseAll can undo it when one is unplugged.
 */
#include "engine/window/gamepad_mapper.h"

#include <cmath>
#include <stdexcept>

#include "engine/platform/log.h"

namespace hc {

namespace {

// A trigger reads 0 at rest up to 32767 pulled fully.
constexpr Sint16 kTriggerHalfWay = 16384;

// Relies on the mouse buttons standing last in KeyCode, in order: Mouse1 becomes button 1.
void Press(KeyCode key, bool down, InputState& state) {
  if (key >= KeyCode::Mouse0) {
    int button = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    if (down)
      state.QueueMouseButtonDown(button);
    else
      state.QueueMouseButtonUp(button);
  } else if (down) {
    state.QueueKeyDown(key);
  } else {
    state.QueueKeyUp(key);
  }
}

}  // namespace

GamepadMapper::GamepadMapper(GamepadBindings bindings) : bindings_(std::move(bindings)) {}

GamepadMapper::~GamepadMapper() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

// Stretches the range beyond the dead zone back to 0 to 1, so movement starts without a jump: with
// a dead zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
float GamepadMapper::AxisValue(Sint16 raw, bool invert, float deadZone) {
  // The lowest raw value, -32768, would otherwise come out just below -1.
  float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  float magnitude = std::fabs(v);
  if (magnitude <= deadZone) return 0;
  float scaled = std::copysign((magnitude - deadZone) / (1 - deadZone), v);
  return invert ? -scaled : scaled;
}

void GamepadMapper::Handle(const SDL_Event& event, InputState& state) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        // The added event carries a device index, the removed event an instance id, so the map is
        // keyed by the id.
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        log::Info(std::string("controller connected: ") + SDL_GameControllerName(c));
      } else {
        log::EngineError(std::string("a controller was plugged in but cannot be opened: ") +
                         SDL_GetError());
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = open_.find(event.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      ReleaseAll(state);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value, state);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnButton(static_cast<SDL_GameControllerButton>(event.cbutton.button),
               event.type == SDL_CONTROLLERBUTTONDOWN, state);
      break;
    default:
      break;
  }
}

void GamepadMapper::OnAxis(SDL_GameControllerAxis stick, Sint16 raw, InputState& state) {
  for (const auto& [trigger, key] : bindings_.triggers)
    if (trigger == stick) Hold(key, raw >= kTriggerHalfWay, state);
  for (const GamepadAxisBinding& b : bindings_.axes) {
    if (b.stick != stick) continue;
    float value = AxisValue(raw, b.invert, bindings_.deadZone);
    try {
      if (value != 0) {
        state.QueueAxisOverride(b.axis, value);
        // Recorded only after the queueing succeeded, so a refused axis is not released later.
        forcedAxes_.insert(b.axis);
      } else if (forcedAxes_.erase(b.axis)) {
        state.QueueAxisRelease(b.axis);
      }
    } catch (const std::invalid_argument& e) {
      if (reportedAxes_.insert(b.axis).second)
        log::EngineError(std::string(GamepadBindings::kFileName) + ": " + e.what() +
                         "; that stick does nothing");
    }
  }
}

void GamepadMapper::OnButton(SDL_GameControllerButton button, bool down, InputState& state) {
  for (const auto& [bound, key] : bindings_.buttons)
    if (bound == button) Hold(key, down, state);
}

void GamepadMapper::Hold(KeyCode key, bool down, InputState& state) {
  auto index = static_cast<std::size_t>(key);
  // A moving trigger sends many values, but only crossing the half-way mark is passed on.
  if (heldKeys_.test(index) == down) return;
  heldKeys_.set(index, down);
  Press(key, down, state);
}

void GamepadMapper::ReleaseAll(InputState& state) {
  for (int k = 0; k < kKeyCodeCount; ++k) {
    if (!heldKeys_.test(static_cast<std::size_t>(k))) continue;
    Press(static_cast<KeyCode>(k), false, state);
  }
  heldKeys_.reset();
  for (const std::string& axis : forcedAxes_) state.QueueAxisRelease(axis);
  forcedAxes_.clear();
}

}  // namespace hc
