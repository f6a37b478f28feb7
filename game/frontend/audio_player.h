#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/field_codec.h"

// The sound settings record, resources/AudioPlayer.json: the volumes copied into the
// preferences on the first run and every sound the game can ask for by name.
struct AudioPlayer {
  float GlobalVolume = 1.0f;
  float MusicVolume = 1.0f;
  float SFXVolume = 1.0f;
  std::map<std::string, hc::AudioClip*> audio;

  // The clip under a name; null when the table has none or its file could not be read.
  hc::AudioClip* Find(const std::string& name) const;

  static void Describe(hc::RecordBuilder<AudioPlayer>& b);
};

// A record that may be missing is written as the record or null.
template <>
struct hc::FieldCodec<std::optional<AudioPlayer>> {
  static nlohmann::json Write(const std::optional<AudioPlayer>& record);
  static void Read(const nlohmann::json& j, std::optional<AudioPlayer>& record, FieldContext& ctx);
};
