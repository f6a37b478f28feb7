#pragma once

#include <filesystem>

#include "engine/platform/status.h"

namespace hc {

// Moves a file that could not be read or did not parse to "<file>.damaged", or to
// "<file>.damaged-2", "-3", ... when earlier copies exist, so that no copy is ever replaced.
// Returns the copy's path, or a message saying why the file could not move (it then stays where
// it is, and the caller must not write over it).
Result<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file);

}  // namespace hc
