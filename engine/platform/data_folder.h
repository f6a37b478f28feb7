#pragma once

#include <filesystem>

#include "engine/platform/status.h"

namespace hc {

// The folder where the game keeps its persistent data: preferences, progress and shop files.
class DataFolder {
 public:
  // The explicit folder (--data-dir) when given, else $XDG_DATA_HOME/herocity (an absolute
  // XDG_DATA_HOME only), else $HOME/.local/share/herocity. Fails when none of them is set.
  static Result<std::filesystem::path> Resolve(const std::filesystem::path& explicitFolder = {});

  // Resolves, creates the folder with its parents and makes it the current one.
  static Status Prepare(const std::filesystem::path& explicitFolder = {});

  // Makes `path` the current folder, creating it if needed; an error is logged and the path is
  // still used, so that later writes report their own failures.
  static void Set(const std::filesystem::path& path);

  // The current folder. Until Set or Prepare is called, the default one, prepared on first use.
  static std::filesystem::path Path();
};

}  // namespace hc
