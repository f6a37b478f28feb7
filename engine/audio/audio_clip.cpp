/*
 * Builds a clip from decoded samples and checks its format.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace hc {

AudioClip::AudioClip(std::string name, std::string assetName, int channels, int frequency,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      assetName_(std::move(assetName)),
      channels_(channels),
      frequency_(frequency),
      samples_(std::move(samples)) {
  // Has to come before frames(), which divides by the channel count.
  if (channels_ < 1 || frequency_ < 1) {
    throw std::invalid_argument("clip \"" + name_ +
                                "\": needs at least one channel and a positive frequency");
  }
  // Drops an incomplete last frame: 5 stereo samples become 4.
  samples_.resize(frames() * static_cast<std::size_t>(channels_));
}

}  // namespace hc
