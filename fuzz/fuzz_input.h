#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace hc::fuzz {

// The input as JSON, or a discarded value when it is no JSON at all: the readers under test take
// parsed JSON, so text that does not parse never reaches them.
inline nlohmann::json ParseJsonInput(const std::uint8_t* data, std::size_t size) {
  return nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
}

// Rejected input is the common case; its reports would only slow the run.
inline void SilenceLog() {
  log::SetSink([](log::Level, std::string_view) {});
}

}  // namespace hc::fuzz
