/*
 * Looks clips up by name and maps the settings record to and from JSON, with null standing for an
 * absent record.
 */
#include "game/frontend/audio_player.h"

#include "engine/audio/audio_clip_codec.h"

hc::AudioClip* AudioPlayer::Find(const std::string& name) const {
  auto it = audio.find(name);
  // A name stored with a null clip gives the same answer as an unknown name.
  return it == audio.end() ? nullptr : it->second;
}

void AudioPlayer::Describe(hc::RecordBuilder<AudioPlayer>& b) {
  b.Field("GlobalVolume", &AudioPlayer::GlobalVolume)
      .Field("MusicVolume", &AudioPlayer::MusicVolume)
      .Field("SFXVolume", &AudioPlayer::SFXVolume)
      .Field("audio", &AudioPlayer::audio);
}

nlohmann::json hc::FieldCodec<std::optional<AudioPlayer>>::Write(
    const std::optional<AudioPlayer>& record) {
  return record ? FieldCodec<AudioPlayer>::Write(*record) : nlohmann::json(nullptr);
}

void hc::FieldCodec<std::optional<AudioPlayer>>::Read(const nlohmann::json& j,
                                                      std::optional<AudioPlayer>& record,
                                                      FieldContext& ctx) {
  if (j.is_null()) {
    record.reset();
    return;
  }
  // Reading into a fresh value keeps old contents from mixing in, and if the read throws, `record`
  // is left unchanged.
  AudioPlayer value;
  FieldCodec<AudioPlayer>::Read(j, value, ctx);
  record = std::move(value);
}
