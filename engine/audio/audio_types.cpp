/*
 * Describes the two audio components to the type registry, giving the names under which their
 * fields, properties and operations are reached. The names are strings separate from the members,
 * so renaming a member leaves the registered name as it was.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_clip_codec.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace hc {

void RegisterAudioTypes() {
  TypeBuilder<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Property("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .Property("time", [](const AudioSource& s) { return s.time(); })
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Register();
  // Volume belongs to all listeners together, so the getter ignores the instance it is given.
  TypeBuilder<AudioListener>("AudioListener")
      .Property("volume", [](const AudioListener&) { return AudioListener::volume(); })
      .Register();
}

}  // namespace hc
