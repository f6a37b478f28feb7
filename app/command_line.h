#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/status.h"

namespace hc::app {

// The options of the herocity executable.
struct CommandLine {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the default data folder
  std::optional<std::uint64_t> seed;
  std::string scene;  // empty: the script's scene, else build position 0
  int fps = 60;
  std::filesystem::path script;
  // Appends one line per finished save to this file (for the kill test).
  std::filesystem::path saveReport;
  // Writes the run's input to this file as an automation script that replays the run.
  std::filesystem::path record;
  // Window options, kept for the window renderer.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  bool help = false;
};

// Parses the arguments after the program name. Options take their value as the next argument or
// after '=' ("--fps 30", "--fps=30"); a repeated option keeps its last value. The error names the
// option and the value that was refused.
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string Usage();

}  // namespace hc::app
