#pragma once

#include <filesystem>

#include "engine/platform/status.h"

namespace hc {

// Moves a damaged SQLite file and its journals aside under a name no earlier copy holds
// ("<file>.damaged", "<file>.damaged-2", ...), so that SQLite never replays a stale journal
// into the fresh file made in its place. Returns the copy's path, or why the file could not move.
Result<std::filesystem::path> SetAsideDamagedDatabase(const std::filesystem::path& file);

}  // namespace hc
