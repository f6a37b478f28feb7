#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hc {

// Decoded sound: interleaved 16-bit samples at a frequency. Clips are shared assets that live
// as long as their engine (its clip library owns them), so components may keep plain pointers.
class AudioClip {
 public:
  AudioClip(std::string name, std::string assetName, int channels, int frequency,
            std::vector<std::int16_t> samples);

  // The file's stem, "ButtonSound".
  const std::string& name() const { return name_; }
  // What scene data and records call it, "sounds/ButtonSound.wav".
  const std::string& assetName() const { return assetName_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  // Samples per channel.
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Seconds at normal pitch.
  double length() const { return static_cast<double>(frames()) / frequency_; }

 private:
  std::string name_;
  std::string assetName_;
  int channels_;
  int frequency_;
  std::vector<std::int16_t> samples_;
};

}  // namespace hc
