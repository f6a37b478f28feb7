#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "kits/sound/sound_item.h"

namespace hc::sound {

// What the kit knows of one item.
struct SoundRecord {
  std::uint64_t id = 0;
  SoundKind kind = SoundKind::Effect;
  AudioClip* clip = nullptr;
  float volume = 1.0f;
  bool loop = false;
  bool persist = false;
  Ref<AudioSource> source;
  // Music that does not persist plays on an object of its own in the active scene, so that the
  // next scene load ends it with that scene.
  Ref<GameObject> carrier;
};

// The kit's items and its pool of audio sources, one of the engine's services. Effects and persistent music play on pooled
// sources of one kit-owned object ("SoundKit") that survives scene loads. An item lives while
// its source plays or is paused.
class SoundItems {
 public:
  static SoundItems& Get();

  // Null when the clip cannot play (it is empty).
  SoundRecord* Start(SoundKind kind, AudioClip* clip, float volume, bool loop, bool persist);
  // Null once the item has ended.
  SoundRecord* Find(std::uint64_t id);
  SoundRecord* FindMusic(const AudioClip* clip);
  std::vector<std::uint64_t> LiveIds();
  void End(std::uint64_t id);

  // Own volume × the kind's factor × the master factor, onto the item's source.
  void ApplyVolume(SoundRecord& record) const;
  // After a factor changed.
  void ApplyVolumes();

  float globalVolume = 1.0f;
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;

 private:
  bool Alive(const SoundRecord& record) const;
  void Sweep();
  AudioSource* PooledSource();

  std::map<std::uint64_t, SoundRecord> records_;
  Ref<GameObject> host_;
  std::vector<Ref<AudioSource>> pool_;
  std::uint64_t nextId_ = 0;
};

}  // namespace hc::sound
