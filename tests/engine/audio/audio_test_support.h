#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "tests/support/log_capture.h"

namespace hc::testing {

// A silent mono clip of `seconds` at 1000 Hz (one frame a millisecond), findable in the clip
// library under a fresh asset name.
inline AudioClip* MakeClip(double seconds, const std::string& name = "Tone") {
  static int count = 0;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(seconds * 1000)));
  return ClipLibrary::Add(std::make_unique<AudioClip>(
      name, "test/" + name + "-" + std::to_string(++count) + ".wav", 1, 1000, std::move(samples)));
}

}  // namespace hc::testing
