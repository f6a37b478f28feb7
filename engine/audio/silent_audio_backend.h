#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_clock.h"

namespace hc {

// The headless backend: no device, but every sound keeps time as if it played (it is active for
// the clip's length at its pitch, or until stopped) and every start is recorded.
class SilentAudioBackend final : public AudioBackend {
 public:
  // One start of a sound; volume is what would be heard, listener volume included.
  struct PlayRecord {
    std::string clip;  // the clip's name
    float volume;
    float pitch;
    bool loop;
    double time;  // backend seconds at the start
  };

  VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  bool IsActive(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
  void Advance(double seconds) override;

  // A sound that is playing or paused now; heardVolume includes the listener volume.
  struct ActiveSound {
    VoiceId id;
    std::string clip;
    float heardVolume;
    float pitch;
    bool loop;
    bool paused;
    double position;
  };

  const std::vector<PlayRecord>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // The clip names started so far, in order.
  std::vector<std::string> playedClips() const;
  // In the order they started.
  std::vector<ActiveSound> active() const;
  float listenerVolume() const { return listenerVolume_; }
  double time() const { return time_; }

 private:
  struct Voice {
    std::string clip;
    VoiceClock clock;
    VoiceSettings settings;
  };
  std::map<VoiceId, Voice> voices_;
  std::vector<PlayRecord> plays_;
  float listenerVolume_ = 1.0f;
  double time_ = 0;
};

}  // namespace hc
