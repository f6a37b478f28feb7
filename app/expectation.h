#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation_script.h"

namespace hc::app {

// Numbers compare within this; everything else exactly.
inline constexpr double kNumberTolerance = 1e-4;

// Compares as JSON: numbers within kNumberTolerance, lists and records element by element.
bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& expected);

// Checks an expectation against the running game: nothing when it holds, else what was found
// instead ("pref \"Coins\" is int 500, expected int 600").
std::optional<std::string> Check(const Expectation& expectation);

}  // namespace hc::app
