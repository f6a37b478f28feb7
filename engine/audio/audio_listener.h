#pragma once

#include "engine/core/component.h"

namespace hc {

// The scene's ear, usually on its camera. Sounds are heard unpositioned, so what a listener
// carries is the listener volume: one factor, shared by every listener, on all audio output.
class AudioListener : public Component {
 public:
  static float volume();
  // Clamped to 0..1 and applied by the backend on top of every sound's own volume.
  static void setVolume(float value);
};

}  // namespace hc
