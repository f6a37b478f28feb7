#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace hc {

// What one preference key holds.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// Every key of a store, in key order.
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

}  // namespace hc
