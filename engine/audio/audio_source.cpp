/*
 * Drives at most one backend voice per source, known by its id. Play starts it and remembers the
 * settings sent, LateUpdate sends them again when the public fields have changed, and Stop or the
 * clip's end clears the id.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace hc {

VoiceSettings AudioSource::Settings() const {
  VoiceSettings s;
  // Muting only silences the voice; it keeps its place in the clip.
  s.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  s.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  s.loop = loop;
  return s;
}

bool AudioSource::Active() const { return voice_ != 0 && Audio::Backend().IsActive(voice_); }

void AudioSource::Play() {
  // Comes before the checks, so Play without a clip still ends the old sound.
  Stop();
  // A disabled source would never be stopped by disabling it, so it does not start.
  if (!clip || !isActiveAndEnabled()) return;
  applied_ = Settings();
  voice_ = Audio::Backend().Play(*clip, applied_);
}

void AudioSource::Stop() {
  if (voice_ != 0) Audio::Backend().Stop(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!Active() || paused_) return;
  paused_ = true;
  Audio::Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (!Active() || !paused_) return;
  paused_ = false;
  Audio::Backend().SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const { return !paused_ && Active(); }
bool AudioSource::isPaused() const { return paused_ && Active(); }

float AudioSource::time() const {
  return Active() ? static_cast<float>(Audio::Backend().Position(voice_)) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (voice_ == 0) return;
  // The voice ended by itself; dropping its id spares later frames the query.
  if (!Active()) {
    voice_ = 0;
    paused_ = false;
    return;
  }
  VoiceSettings now = Settings();
  if (now == applied_) return;
  applied_ = now;
  Audio::Backend().Apply(voice_, now);
}

}  // namespace hc
