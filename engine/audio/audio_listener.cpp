#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace hc {

namespace {
float listenerVolume = 1.0f;
}  // namespace

float AudioListener::volume() { return listenerVolume; }

void AudioListener::setVolume(float value) {
  listenerVolume = std::clamp(value, 0.0f, 1.0f);
  Audio::Backend().SetListenerVolume(listenerVolume);
}

}  // namespace hc
