#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh_data.h"
#include "engine/platform/status.h"

namespace hc {

// The navigation mesh file: "HCNAVMSH", a format version, the build settings, the tile grid,
// each Detour tile blob with its size, and a 64-bit FNV-1a checksum of everything before it, so
// that a torn or damaged file is told apart from a mesh. Little-endian, as the tiles are.
std::vector<std::uint8_t> EncodeNavMesh(const NavMeshData& mesh);
// `where` names the file in the error.
Result<std::unique_ptr<NavMeshData>> DecodeNavMesh(std::span<const std::uint8_t> bytes,
                                                   const std::string& where);

}  // namespace hc
