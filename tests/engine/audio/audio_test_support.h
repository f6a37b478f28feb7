#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/platform/log.h"

namespace hc::testing {

// A silent mono clip of `seconds` at 1000 Hz (one frame a millisecond), findable in the clip
// library under a fresh asset name.
inline AudioClip* MakeClip(double seconds, const std::string& name = "Tone") {
  static int count = 0;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(seconds * 1000)));
  return ClipLibrary::Add(std::make_unique<AudioClip>(
      name, "test/" + name + "-" + std::to_string(++count) + ".wav", 1, 1000, std::move(samples)));
}

// Collects the log's error lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    log::SetSink([this](log::Level level, std::string_view line) {
      if (level != log::Level::Info) errors.emplace_back(line);
    });
  }
  ~LogCapture() { log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> errors;
};

}  // namespace hc::testing
