/*
 * Keeps one listener volume per engine and hands changes to the backend.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace hc {

namespace {
struct ListenerVolume {
  float value = 1.0f;
};
}  // namespace

float AudioListener::volume() { return CurrentService<ListenerVolume>().value; }

void AudioListener::setVolume(float value) {
  float& volume = CurrentService<ListenerVolume>().value;
  // Stored as well as applied, since Audio::SetBackend reads it for a new backend.
  volume = std::clamp(value, 0.0f, 1.0f);
  Audio::Backend().SetListenerVolume(volume);
}

}  // namespace hc
