/*
 * Gives animation tests a temporary assets root to write controller and clip JSON into. The root
 * is global, so two of these must be nested, the inner one ending first.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/assets.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace hc::testing {

// A fresh assets root with animators/ and clips/ folders, current while it lives.
class AnimatorAssets {
 public:
  AnimatorAssets() : previous_(Assets::Root()) {
    std::filesystem::create_directories(root_ / "animators");
    std::filesystem::create_directories(root_ / "clips");
    Assets::SetRoot(root_.Path());
  }
  // Runs before root_ is destroyed, so the old root is back before the temporary folder object
  // goes.
  ~AnimatorAssets() { Assets::SetRoot(previous_); }
  AnimatorAssets(const AnimatorAssets&) = delete;
  AnimatorAssets& operator=(const AnimatorAssets&) = delete;

  // The stream is a temporary, so the file is closed when the call returns.
  void Write(const std::string& controller, const std::string& json) const {
    std::ofstream(root_ / "animators" / (controller + ".json")) << json;
  }
  void WriteClip(const std::string& clip, const std::string& json) const {
    std::ofstream(root_ / "clips" / (clip + ".json")) << json;
  }

 private:
  std::filesystem::path previous_;
  TempFolder root_;
};

}  // namespace hc::testing
