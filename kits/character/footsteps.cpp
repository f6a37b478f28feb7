/*
 * Plays one step per event on the sibling AudioSource, choosing its pitch by foot.
 */
#include "kits/character/footsteps.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace hc::character {

void Footsteps::FootStep(const std::string& side) {
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) return;
  if (stepSound) source->clip = stepSound;
  // With pitchSpread at 0.06, "Left" plays at 0.94 and any other string at 1.06.
  source->pitch = side == "Left" ? 1 - pitchSpread : 1 + pitchSpread;
  source->Play();
}

}  // namespace hc::character
