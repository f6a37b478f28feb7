#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace hc {

// Plays one clip at a time on the audio backend, unpositioned. Changes to volume, pitch, loop
// and mute reach a playing sound after the frame's LateUpdate. Disabling the source stops it.
class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1.0f;  // 0 to 1
  float pitch = 1.0f;   // playback rate, kMinPitch to kMaxPitch
  bool loop = false;
  bool playOnAwake = true;  // play whenever the source becomes enabled
  bool mute = false;

  // Starts the clip from its beginning (restarting it if it plays); nothing without a clip or
  // while the source is disabled.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  VoiceSettings Settings() const;
  bool Active() const;

  VoiceId voice_ = 0;
  VoiceSettings applied_;
  bool paused_ = false;
};

}  // namespace hc
