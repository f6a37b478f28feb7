#pragma once

#include <filesystem>

#include "engine/platform/status.h"

namespace hc {

// Where a damaged SQLite file is kept: "<file>.damaged".
std::filesystem::path DamagedCopyOf(const std::filesystem::path& file);

// Moves a damaged SQLite file and its journals aside, so that SQLite never replays a stale
// journal into the fresh file made in its place. The message says why the file could not move.
Status SetAsideDamagedDatabase(const std::filesystem::path& file);

}  // namespace hc
