#pragma once

#include <filesystem>

#include "engine/platform/status.h"

namespace hc::app {

// Where the assets sit beside an installed executable: <prefix>/bin/herocity reads
// <prefix>/share/herocity/assets, so a tree copied or installed anywhere reads its own files.
inline constexpr const char* kAssetsBesideExecutable = "../share/herocity/assets";

// The running executable's own path, from the system rather than argv[0].
Result<std::filesystem::path> RunningExecutable();

// $HEROCITY_ASSETS when set and not empty, else the assets beside `executable`; fails naming
// the folder it looked for.
Result<std::filesystem::path> FindAssets(const std::filesystem::path& executable);

}  // namespace hc::app
