// libFuzzer target: the automation script reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/automation_script.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json json = hc::fuzz::ParseJsonInput(data, size);
  if (json.is_discarded()) return 0;
  hc::Result<hc::app::Script> script = hc::app::ParseScript(json, "fuzz.json");
  if (!script) {
    if (script.Error().find("fuzz.json") == std::string::npos) std::abort();
    return 0;
  }
  // Every step read has a kind to report.
  for (const auto& step : script.Value().steps) {
    if (!hc::app::StepKind(step)) std::abort();
  }
  return 0;
}
