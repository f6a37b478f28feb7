#pragma once

namespace hc {

// Registers the audio component types (AudioSource, AudioListener) for scene data and bindings.
void RegisterAudioTypes();

}  // namespace hc
