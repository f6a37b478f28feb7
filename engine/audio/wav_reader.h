#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/status.h"

namespace hc {

// Sound samples as decoded from a file, before they become a clip.
struct PcmSound {
  int channels = 0;
  int frequency = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// Decodes a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32/64-bit float, 1 to 8
// channels, converted to 16-bit. A data chunk cut short keeps its whole frames. The error
// names `source` and what is wrong.
Result<PcmSound> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& source);

}  // namespace hc
