#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_clock.h"
#include "engine/platform/status.h"

namespace hc {

// The sound device through SDL_mixer: one mixer channel per sound, the listener volume as the
// mixer's master volume. Clips are converted to the device's format once; a sound whose pitch
// or looping changes while it plays is restarted from where it is, converted for the new rate.
class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; the error says why it could not. With no sound card SDL needs
  // SDL_AUDIODRIVER=dummy to open at all.
  static Result<std::unique_ptr<MixerAudioBackend>> Open();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  bool IsActive(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetListenerVolume(float volume) override;
  void Advance(double seconds) override;

  int deviceFrequency() const { return frequency_; }
  int deviceChannels() const { return channels_; }

 private:
  struct DeviceSound;
  struct Voice {
    const AudioClip* clip = nullptr;
    VoiceClock clock;
    VoiceSettings settings;
    float soundPitch = 1.0f;  // the rate the playing samples were converted for
    bool soundLoops = false;
    int channel = -1;
    std::shared_ptr<DeviceSound> sound;
  };

  MixerAudioBackend(int frequency, std::uint16_t format, int channels);
  // The clip from `startFrame`, converted for the device at `pitch`; looping sounds wrap round
  // to the clip's start so that the converted samples loop as the clip does.
  std::shared_ptr<DeviceSound> Convert(const AudioClip& clip, std::size_t startFrame, bool loop,
                                       float pitch);
  bool Start(VoiceId id, Voice& voice);
  void Halt(VoiceId id, const Voice& voice);
  bool OwnsChannel(VoiceId id, const Voice& voice) const;

  int frequency_;
  std::uint16_t format_;
  int channels_;
  // Whole clips at normal pitch, shared by every sound that starts at the beginning.
  std::map<const AudioClip*, std::shared_ptr<DeviceSound>> converted_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_;
};

}  // namespace hc
