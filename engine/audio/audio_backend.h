#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace hc {

// A sound started on a backend. Ids are unique for the whole run, across backends, so a stale
// id never names another sound. 0 is no sound.
using VoiceId = std::uint64_t;
VoiceId NextVoiceId();

// Pitch is a playback rate; reverse play is not supported.
inline constexpr float kMinPitch = 0.01f;
inline constexpr float kMaxPitch = 3.0f;

struct VoiceSettings {
  float volume = 1.0f;  // 0 to 1, before the listener volume
  float pitch = 1.0f;   // kMinPitch to kMaxPitch
  bool loop = false;

  bool operator==(const VoiceSettings&) const = default;
};

// Where sound goes: a device, or nowhere (headless). The listener volume is applied here, once,
// on top of every voice's own volume. Positions move on with real time (sound ignores the time
// scale).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip from its beginning; 0 when it cannot play (an empty clip, a device error).
  virtual VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // New settings for a sound that is playing; a looping sound may stop looping and vice versa.
  virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
  // Playing or paused: not yet finished or stopped.
  virtual bool IsActive(VoiceId voice) const = 0;
  // Seconds into the clip.
  virtual double Position(VoiceId voice) const = 0;
  virtual void SetListenerVolume(float volume) = 0;
  // Once per frame with the real time since the last call: moves positions on and retires the
  // sounds that have ended.
  virtual void Advance(double seconds) = 0;
};

}  // namespace hc
