#pragma once

#include <SDL.h>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/input/input_source.h"

namespace hc::app {

// Touch screens in the window. SDL reports each finger in 0..1 of the window; this source hands
// the fingers to the input state as touches (pixels, origin bottom-left), numbered from 0 while
// they are down, and drops the mouse events SDL makes up from touches, so that a tap is one touch
// and not a click as well. It sees SDL's events as they are queued (an event filter), so it is
// polled after the source that pumps them.
class SdlTouchSource final : public InputSource {
 public:
  SdlTouchSource();
  ~SdlTouchSource() override;
  SdlTouchSource(const SdlTouchSource&) = delete;
  SdlTouchSource& operator=(const SdlTouchSource&) = delete;

  void Poll(InputState& state, float unscaledDeltaTime) override;
  // Whether SDL keeps the event in its queue: not a mouse event made up from a touch. Finger
  // events are kept for the next Poll. Called by SDL on whichever thread queues the event.
  bool Keep(const SDL_Event& event);

 private:
  static int Filter(void* self, SDL_Event* event);
  int FingerNumber(SDL_TouchID device, SDL_FingerID finger);

  std::mutex mutex_;
  std::vector<SDL_TouchFingerEvent> pending_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> down_;
  SDL_EventFilter previousFilter_ = nullptr;
  void* previousData_ = nullptr;
};

}  // namespace hc::app
