#pragma once

#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace hc::vehicle::test {

// A square grid of two-way streets `spacing` metres apart (`roads` in each direction), one lane
// each way driving on the right, with a two-phase signal at every inner junction (streets along
// x go in phase 0, along z in phase 1) and turning lanes through every junction; at the grid's
// edge a lane turns back into the opposite one. Street lanes are spawn lanes; turning lanes not.
inline nlohmann::json GridRoads(int roads, float spacing, float speed = 12) {
  constexpr float kHalfLane = 1.75f;
  constexpr float kJunction = 7;  // lanes stop this far short of a junction's centre
  struct Street {
    int fromX, fromZ, toX, toZ;  // junction grid coordinates
  };
  nlohmann::json lanes = nlohmann::json::array();
  nlohmann::json signals = nlohmann::json::array();
  std::vector<Street> streets;
  std::map<std::pair<int, int>, int> signalAt;
  for (int i = 0; i < roads; ++i) {
    for (int j = 0; j < roads; ++j) {
      bool inner = i > 0 && j > 0 && i < roads - 1 && j < roads - 1;
      if (!inner) continue;
      signalAt[{i, j}] = static_cast<int>(signals.size());
      signals.push_back({{"position", {i * spacing, 0, j * spacing}}, {"phases", 2}, {"green", 12}, {"amber", 3}});
    }
  }
  for (int i = 0; i < roads; ++i) {
    for (int j = 0; j + 1 < roads; ++j) {
      streets.push_back({j, i, j + 1, i});  // along x
      streets.push_back({j + 1, i, j, i});
      streets.push_back({i, j, i, j + 1});  // along z
      streets.push_back({i, j + 1, i, j});
    }
  }
  auto point = [&](int x, int z, float dx, float dz, float along) {
    // Centre of junction (x, z), moved `along` in the direction and half a lane to its right.
    return nlohmann::json::array({x * spacing + dx * along + dz * kHalfLane, 0.0f,
                                  z * spacing + dz * along - dx * kHalfLane});
  };
  std::map<std::pair<int, int>, std::vector<int>> leaving;  // junction -> street lanes starting there
  for (std::size_t s = 0; s < streets.size(); ++s) {
    const Street& st = streets[s];
    float dx = static_cast<float>(st.toX - st.fromX), dz = static_cast<float>(st.toZ - st.fromZ);
    nlohmann::json lane = {{"points", {point(st.fromX, st.fromZ, dx, dz, kJunction),
                                       point(st.toX, st.toZ, dx, dz, -kJunction)}},
                           {"speed", speed}, {"width", 3.5}, {"next", nlohmann::json::array()}};
    auto sig = signalAt.find({st.toX, st.toZ});
    if (sig != signalAt.end()) {
      lane["signal"] = sig->second;
      lane["phase"] = dz == 0 ? 0 : 1;
    }
    lanes.push_back(lane);
    leaving[{st.fromX, st.fromZ}].push_back(static_cast<int>(s));
  }
  std::vector<int> spawn;
  for (std::size_t s = 0; s < streets.size(); ++s) {
    spawn.push_back(static_cast<int>(s));
    const Street& st = streets[s];
    for (int out : leaving[{st.toX, st.toZ}]) {
      const Street& o = streets[static_cast<std::size_t>(out)];
      bool uTurn = o.toX == st.fromX && o.toZ == st.fromZ;
      if (uTurn && leaving[{st.toX, st.toZ}].size() > 2) continue;
      nlohmann::json turn = {{"points", {lanes[s]["points"][1], lanes[static_cast<std::size_t>(out)]["points"][0]}},
                             {"speed", 7}, {"width", 3.5}, {"next", {out}}};
      lanes[s]["next"].push_back(lanes.size());
      lanes.push_back(turn);
    }
  }
  return {{"lanes", lanes}, {"signals", signals}, {"spawnLanes", spawn}};
}

}  // namespace hc::vehicle::test
