#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "kits/sound/sound_item.h"

namespace hc::sound {

// The sound manager the game plays through: effects and music on pooled audio sources, with
// three global factors. A music item is heard at its own volume × music × master, an effect at
// its own volume × effect × master (and the listener volume on top, in the engine).
class SoundKit {
 public:
  // An effect: volume 1, no loop, unpositioned. Nothing for a null clip.
  static SoundItem PlaySound(AudioClip* clip);
  // Music. A clip has at most one music item: asking again while it plays (or is paused) with
  // the same persist flag keeps it going with the new volume and loop flag, and resumes it; with
  // the other flag it starts over. Persistent music survives scene loads; other music ends
  // with the scene that was active when it started.
  static SoundItem PlayMusic(AudioClip* clip, float volume, bool loop, bool persist);
  // The music item playing the clip, or none.
  static SoundItem GetMusicItem(const AudioClip* clip);
  // Every live item, oldest first.
  static std::vector<SoundItem> Items();

  // The factors, each clamped to 0..1; a change reaches playing items too.
  static float globalVolume();
  static void setGlobalVolume(float value);
  static float globalMusicVolume();
  static void setGlobalMusicVolume(float value);
  static float globalSoundVolume();
  static void setGlobalSoundVolume(float value);
};

}  // namespace hc::sound
