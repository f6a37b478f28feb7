#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

namespace hc {

// The current engine's audio backend: silent until the window layer opens the sound device. Its
// clock follows the engine's real (unscaled) time, so sounds play on while the game is paused.
class Audio {
 public:
  static AudioBackend& Backend();
  // Replaces the backend; what the old one played ends with it. The listener volume carries over.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // A fresh silent backend, made current. Tests read what played from it.
  static SilentAudioBackend& UseSilentBackend();
  // The silent backend when it is the one in use, else null.
  static SilentAudioBackend* Silent();
  // Window mode: the sound device through SDL_mixer. When it cannot be opened the reason goes
  // to the engine's error log and the silent backend stays, so the game runs on without sound.
  static bool OpenDevice();
};

}  // namespace hc
