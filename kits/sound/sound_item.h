#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace hc::sound {

enum class SoundKind { Music, Effect };

// A handle to something the kit plays. It is safe to keep after the sound has ended: it then
// tests false, reads as defaults and its operations do nothing.
class SoundItem {
 public:
  SoundItem() = default;

  // Still playing or paused.
  explicit operator bool() const;
  std::uint64_t id() const { return id_; }
  SoundKind kind() const;
  AudioClip* clip() const;
  // The item's own volume, before the kit's factors.
  float volume() const;
  void setVolume(float value);
  bool loop() const;
  bool persist() const;
  bool isPlaying() const;
  bool isPaused() const;
  // The audio source it plays on, owned by the kit.
  AudioSource* source() const;

  void Pause();
  void Resume();
  // Ends the item; its source goes back to the kit.
  void Stop();

  friend bool operator==(const SoundItem&, const SoundItem&) = default;

 private:
  friend class SoundKit;
  explicit SoundItem(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

}  // namespace hc::sound
