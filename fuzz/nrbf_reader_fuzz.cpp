// libFuzzer target: the MS-NRBF reader and the progress-file decoder on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/nrbf_reader.h"
#include "game/mission/level_data.h"

namespace {

// Errors must point inside the input.
void CheckError(const std::string& error, std::size_t size) {
  if (error.rfind("byte ", 0) != 0) std::abort();
  if (std::stoull(error.substr(5)) > size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  hc::Result<hc::nrbf::Graph> graph = hc::nrbf::Read(bytes);
  if (!graph) CheckError(graph.Error(), size);

  hc::Result<LevelData> decoded = DecodeLevelData(bytes);
  if (!decoded) {
    CheckError(decoded.Error(), size);
    return 0;
  }
  if (!graph) std::abort();
  // What we read, we write back and read again unchanged.
  hc::Result<LevelData> again = DecodeLevelData(EncodeLevelData(decoded.Value()));
  if (!again || !(again.Value() == decoded.Value())) std::abort();
  return 0;
}
