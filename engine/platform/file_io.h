#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/status.h"

// Whole-file reads, and whole-file writes that never leave a torn file behind.
namespace hc {

// The file's bytes, or an error naming the path and the reason. A file longer than `maxBytes`
// fails as soon as the read passes that size, so an endless file (/dev/zero) fails fast.
Result<std::string> ReadTextFile(const std::filesystem::path& path,
                                 std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
Result<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path);

// Writes to a temporary file in the target's folder, syncs it, renames it over the target and
// syncs the folder. On failure the temporary is removed, the previous file stays whole, and the
// message names the path, the step and the reason.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes the temporaries WriteFileAtomic left in `folder` when a process died in the middle of
// a write, and returns how many it removed. Only safe while no other process writes there (the
// game holds its data folder's lock).
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace hc
