#pragma once

#include <nlohmann/json.hpp>

namespace hc::vehicle::test {

// A straight two-lane road along +z from z = 0 to z = 200 (lanes 0 and 1 side by side, x = 0
// and x = 3.5) that ends at a signal and continues into a short lane 2 with a right turn 3; a
// crossing sidewalk uses the signal's second phase.
inline nlohmann::json StraightRoad() {
  return nlohmann::json::parse(R"({
    "lanes": [
      {"points": [[0, 0, 0], [0, 0, 100], [0, 0, 200]], "speed": 12, "width": 3.5,
       "next": [2, 3], "left": -1, "right": 1, "signal": 0, "phase": 0},
      {"points": [[3.5, 0, 0], [3.5, 0, 200]], "speed": 12, "next": [2], "left": 0,
       "signal": 0, "phase": 0},
      {"points": [[0, 0, 212], [0, 0, 400]], "speed": 14},
      {"points": [[0, 0, 200], [6, 0, 206], [20, 0, 206]], "speed": 8}
    ],
    "signals": [{"position": [0, 0, 206], "phases": 2, "green": 10, "amber": 2}],
    "sidewalks": [
      {"points": [[-5, 0, 0], [-5, 0, 198]], "next": [1], "width": 4},
      {"points": [[-5, 0, 198], [8, 0, 198]], "crossing": {"signal": 0, "phase": 1}}
    ],
    "benches": [{"position": [-6, 0, 50], "heading": 90}],
    "parking": [{"position": [8, 0, 50]}],
    "spawnLanes": [0, 1]
  })");
}

}  // namespace hc::vehicle::test
