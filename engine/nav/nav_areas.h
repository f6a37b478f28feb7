#pragma once

#include <cstdint>
#include <string_view>

namespace hc {

// Navigation areas: an index 0..15 per polygon. An area mask holds bit i for area i, so mask 1
// is the walkable area alone. Polygons carry their area's bit as their Detour flags, which is
// what query filters test.
namespace nav_area {
constexpr int kWalkable = 0;
constexpr int kNotWalkable = 1;
constexpr int kJump = 2;
constexpr int kCount = 16;
constexpr int kAllAreas = -1;

constexpr std::uint16_t FlagsOf(int area) { return static_cast<std::uint16_t>(1u << area); }
constexpr std::uint16_t FlagsOfMask(int mask) { return static_cast<std::uint16_t>(mask & 0xffff); }

// "Walkable", "Not Walkable", "Jump"; -1 for any other name.
constexpr int FromName(std::string_view name) {
  if (name == "Walkable") return kWalkable;
  if (name == "Not Walkable") return kNotWalkable;
  if (name == "Jump") return kJump;
  return -1;
}
}  // namespace nav_area

}  // namespace hc
