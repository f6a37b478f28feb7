#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace hc::character {

// Answers the locomotion clips' "FootStep" events with a step sound from the character's
// AudioSource. The two feet are pitched a little apart so a stride does not sound like one
// sample repeated. A character without an AudioSource walks silently: sources are not placed
// in space, so a crowd's steps would drown the hero's own.
class Footsteps : public Component {
 public:
  // How far each foot's pitch sits from 1: the left below, the right above.
  float pitchSpread = 0.06f;
  // What a step plays; none plays the source's own clip. A character whose source also speaks
  // (an enemy's hurt and death sounds) names its step here.
  AudioClip* stepSound = nullptr;

  // `side` is the clip event's argument, "Left" or "Right".
  void FootStep(const std::string& side);
};

}  // namespace hc::character
