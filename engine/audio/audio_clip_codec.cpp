/*
 * Converts a clip pointer to its asset name in JSON and back.
 */
#include "engine/audio/audio_clip_codec.h"

#include "engine/audio/clip_library.h"

namespace hc {

nlohmann::json FieldCodec<AudioClip*>::Write(const AudioClip* clip) {
  return clip ? nlohmann::json(clip->assetName()) : nlohmann::json(nullptr);
}

void FieldCodec<AudioClip*>::Read(const nlohmann::json& j, AudioClip*& clip, FieldContext&) {
  if (j.is_null()) {
    clip = nullptr;
    return;
  }
  if (!j.is_string()) detail::ThrowFieldError("a sound's asset name or null", j);
  // The library keeps ownership; the field only gets a plain pointer to the shared clip.
  clip = ClipLibrary::Find(j.get<std::string>());
}

}  // namespace hc
