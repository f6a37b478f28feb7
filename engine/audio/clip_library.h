#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace hc {

// Every clip of the current engine, by asset name ("sounds/ButtonSound.wav"). Files are read
// from the assets folder on first use and kept until the engine ends.
class ClipLibrary {
 public:
  // A clip added under that name, else the WAV file of that name under the assets root. Null
  // when the file cannot be read; that is logged once per file.
  static AudioClip* Find(const std::string& assetName);
  // Makes a clip findable by its asset name (generated sounds, tests); a clip already known by
  // that name stays and is returned.
  static AudioClip* Add(std::unique_ptr<AudioClip> clip);
};

}  // namespace hc
