#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc::testing {

// A fresh assets root with animators/ and clips/ folders, current while it lives.
class AnimatorAssets {
 public:
  AnimatorAssets() : previous_(Assets::Root()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hc-anim-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    std::filesystem::create_directories(root_ / "animators");
    std::filesystem::create_directories(root_ / "clips");
    Assets::SetRoot(root_);
  }
  ~AnimatorAssets() {
    Assets::SetRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  AnimatorAssets(const AnimatorAssets&) = delete;
  AnimatorAssets& operator=(const AnimatorAssets&) = delete;

  void Write(const std::string& controller, const std::string& json) const {
    std::ofstream(root_ / "animators" / (controller + ".json")) << json;
  }
  void WriteClip(const std::string& clip, const std::string& json) const {
    std::ofstream(root_ / "clips" / (clip + ".json")) << json;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

// Every log line while it lives.
class LogCapture {
 public:
  LogCapture() {
    log::SetSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::size_t CountContaining(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines;
};

}  // namespace hc::testing
