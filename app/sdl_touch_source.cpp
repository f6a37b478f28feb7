/*
 * Collects SDL's finger events through an event filter and turns them into numbered touches. Keep
 * refuses mouse events made from touches and copies finger events to pending_, perhaps on another
 * thread, so the mutex guards that list. Poll empties it; down_ is used only from Poll and needs
 * no lock.
 */
#include "app/sdl_touch_source.h"

#include <algorithm>

namespace hc::app {

namespace {

bool MadeUpFromTouch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL:
      return event.wheel.which == SDL_TOUCH_MOUSEID;
    default:
      return false;
  }
}

}  // namespace

SdlTouchSource::SdlTouchSource() {
  // SDL returns false when no filter was set; both members are then null, and the destructor
  // leaves SDL without a filter again.
  if (!SDL_GetEventFilter(&previousFilter_, &previousData_)) {
    previousFilter_ = nullptr;
    previousData_ = nullptr;
  }
  SDL_SetEventFilter(&SdlTouchSource::Filter, this);
}

SdlTouchSource::~SdlTouchSource() { SDL_SetEventFilter(previousFilter_, previousData_); }

int SdlTouchSource::Filter(void* self, SDL_Event* event) {
  auto* source = static_cast<SdlTouchSource*>(self);
  if (!source->Keep(*event)) return 0;
  // 0 drops the event. One that Keep accepts goes on to the filter that was there before, whose
  // answer then decides.
  return source->previousFilter_ ? source->previousFilter_(source->previousData_, event) : 1;
}

bool SdlTouchSource::Keep(const SDL_Event& event) {
  if (MadeUpFromTouch(event)) return false;
  if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
      event.type == SDL_FINGERUP) {
    std::lock_guard lock(mutex_);
    pending_.push_back(event.tfinger);
  }
  return true;
}

int SdlTouchSource::FingerNumber(SDL_TouchID device, SDL_FingerID finger) {
  auto key = std::make_pair(device, finger);
  if (auto it = down_.find(key); it != down_.end()) return it->second;
  // The lowest number no finger holds: with 0 and 1 down, lifting 0 makes the next finger 0 while
  // the other stays 1.
  int number = 0;
  while (std::any_of(down_.begin(), down_.end(), [&](const auto& d) { return d.second == number; }))
    ++number;
  down_.emplace(key, number);
  return number;
}

void SdlTouchSource::Poll(InputState& state, float) {
  std::vector<SDL_TouchFingerEvent> events;
  {
    std::lock_guard lock(mutex_);
    events.swap(pending_);
  }
  // In an 800 × 600 window a finger at (0.5, 0.25) lands at (400, 450).
  const glm::vec2 screen(state.screenSize());
  for (const SDL_TouchFingerEvent& e : events) {
    // SDL counts from the window's top-left; the engine's pixels from the bottom-left.
    const glm::vec2 at{e.x * screen.x, (1.0f - e.y) * screen.y};
    const auto key = std::make_pair(e.touchId, e.fingerId);
    switch (e.type) {
      case SDL_FINGERDOWN:
        state.QueueTouchBegan(FingerNumber(e.touchId, e.fingerId), at);
        break;
      case SDL_FINGERMOTION:
        // A finger with no recorded press is ignored here and on release, so no touch moves or
        // ends without having begun.
        if (auto it = down_.find(key); it != down_.end()) state.QueueTouchMoved(it->second, at);
        break;
      case SDL_FINGERUP:
        if (auto it = down_.find(key); it != down_.end()) {
          state.QueueTouchEnded(it->second, at);
          down_.erase(it);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace hc::app
