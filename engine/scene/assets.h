#pragma once

#include <filesystem>
#include <string>

namespace hc {

// Where the game's data lives: scenes/, templates/, resources/, build.json.
class Assets {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static std::filesystem::path PathOf(const std::string& relative);
  // A name that can only mean one file in one assets folder: not empty, not "." or "..",
  // no folder separators. Names from scene data are checked so before they become paths.
  static bool IsPlainName(const std::string& name);
};

}  // namespace hc
