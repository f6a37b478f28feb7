#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/status.h"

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

// Reads and parses a JSON file; the error names the file, the line and the column.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& path);
// Parses JSON text; `source` names it in the error.
Result<nlohmann::json> ParseJson(const std::string& text, const std::string& source);

}  // namespace hc
