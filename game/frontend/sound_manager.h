#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/frontend/audio_player.h"

// Every named sound effect and music track of the game goes through this one manager. It looks
// sounds up in the "AudioPlayer" record and plays them through the sound kit; at its creation
// it brings the three stored volumes into force. It lives for the whole run.
class SoundManager : public hc::Component {
 public:
  static hc::Ref<SoundManager> m_Instance;
  // Loaded at creation; empty when the resource is missing, and then nothing plays.
  std::optional<AudioPlayer> audioPlayer;

  // The live manager: the known one, else an active one in the loaded scenes, else a new one on
  // an object named "SoundManager". Its object is kept across scene loads.
  static SoundManager* Ins();

  void Awake() override;

  // Starts PlaySound on the manager, so it completes whatever happens to the caller.
  void PlaySoundFX(std::string audioName);
  // Waits for the end of the frame, not for game time (effects play while the game is paused),
  // then plays the named clip as an effect. Start it on the manager.
  hc::Sequence PlaySound(std::string audioName);
  // Plays a clip as an effect at once.
  void PlaySoundFX(hc::AudioClip* clip);
  void PlayMusic(std::string musicName, float volume, bool loop, bool persist);
  void PauseMusic(std::string musicName);
  void ResumeMusic(std::string musicName);
  void StopMusic(std::string musicName);

  // The live master (also the listener volume, so it counts twice), music and effect volumes.
  // None of them writes the preferences.
  void GlobalVolumeChanged(float val);
  void GlobalMusicVolumeChanged(float val);
  void GlobalSoundVolumeChanged(float val);

 private:
  hc::AudioClip* Clip(const std::string& name) const;
};
