/*
 * Simulates playback without a device by running a VoiceClock for each voice. Play adds a voice
 * and a record of the start, and Advance moves the time and drops voices whose clock has finished.
 * The listener volume is shared by both kinds of report.
 */
#include "engine/audio/silent_audio_backend.h"

namespace hc {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, const VoiceSettings& settings) {
  if (clip.frames() == 0) return 0;
  VoiceId id = NextVoiceId();
  Voice& v = voices_[id];
  v.clip = clip.name();
  v.clock.length = clip.length();
  v.clock.pitch = settings.pitch;
  v.clock.loop = settings.loop;
  v.settings = settings;
  // A snapshot: volume 0.5 under a listener volume of 0.5 is stored as 0.25 and stays so, whatever
  // Apply or SetListenerVolume does later.
  plays_.push_back(
      {clip.name(), settings.volume * listenerVolume_, settings.pitch, settings.loop, time_});
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.clock.paused = paused;
}

void SilentAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.settings = settings;
  it->second.clock.pitch = settings.pitch;
  it->second.clock.loop = settings.loop;
}

bool SilentAudioBackend::IsActive(VoiceId voice) const { return voices_.count(voice) > 0; }

double SilentAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.clock.position;
}

void SilentAudioBackend::Advance(double seconds) {
  time_ += seconds;
  for (auto it = voices_.begin(); it != voices_.end();) {
    // A 3 s clip at pitch 2 is removed after 1.5 s; paused voices stay.
    it = it->second.clock.Advance(seconds) ? std::next(it) : voices_.erase(it);
  }
}

std::vector<std::string> SilentAudioBackend::playedClips() const {
  std::vector<std::string> out;
  for (const auto& p : plays_) out.push_back(p.clip);
  return out;
}

std::vector<SilentAudioBackend::ActiveSound> SilentAudioBackend::active() const {
  std::vector<ActiveSound> out;
  for (const auto& [id, v] : voices_) {
    // Heard volume is worked out afresh here, so it follows later changes, unlike the play
    // records.
    out.push_back({id, v.clip, v.settings.volume * listenerVolume_, v.settings.pitch,
                   v.settings.loop, v.clock.paused, v.clock.position});
  }
  return out;
}

}  // namespace hc
