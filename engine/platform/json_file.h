#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/status.h"

namespace hc {

// Every JSON file the engine reads goes through here, so that hostile text fails with a message
// naming the file and the line and column instead of exhausting the stack or the memory:
// nesting deeper than kMaxJsonDepth and numbers beyond the range of a double ("1e400") are
// refused like any other syntax error. A key given twice in one object is refused too, naming
// the object's place ("objects[0]"), since the second would silently win. JsonNode reads the
// parsed document.
inline constexpr int kMaxJsonDepth = 256;
// Data files are small; a file past this size is refused before it is read in full.
inline constexpr std::size_t kMaxJsonFileBytes = 64u << 20;

// Parses JSON text; `source` names it in the error.
Result<nlohmann::json> ParseJson(std::string_view text, const std::string& source);
// Reads and parses a JSON file of at most `maxBytes`.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = kMaxJsonFileBytes);

}  // namespace hc
