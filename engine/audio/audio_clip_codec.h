#pragma once

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/field_codec.h"

namespace hc {

// A clip field is written in scene data and records as the clip's asset name
// ("sounds/ButtonSound.wav"), or null. A file that cannot be read leaves the field empty (the
// library logs why) rather than failing the whole record.
template <>
struct FieldCodec<AudioClip*> {
  static nlohmann::json Write(const AudioClip* clip);
  static void Read(const nlohmann::json& j, AudioClip*& clip, FieldContext& ctx);
};

}  // namespace hc
