#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/platform/status.h"

namespace hc::vehicle {

// One driving lane: its centre line in the driving direction, its speed limit and width, the
// lanes a car may continue into at its end, its neighbours in the same direction, and the
// signal (with the phase in which it is green) that controls its end, or -1.
struct Lane {
  std::vector<Vec3> points;
  float speed = 12;
  float width = 3.5f;
  std::vector<int> next;
  int left = -1;
  int right = -1;
  int signal = -1;
  int phase = 0;
};

// A traffic signal: its phases follow one another, each green for `green` seconds and then
// amber for `amber` seconds.
struct Signal {
  Vec3 position{0, 0, 0};
  int phases = 2;
  float green = 12;
  float amber = 3;
};

// A walking segment; one that crosses a road carries the signal and phase that let people walk.
struct Sidewalk {
  std::vector<Vec3> points;
  std::vector<int> next;
  float width = 4;
  int crossingSignal = -1;
  int crossingPhase = 0;
};

// A place with a heading in degrees about y (benches, parking bays).
struct Spot {
  Vec3 position{0, 0, 0};
  float heading = 0;
};

// The city's road network in world metres, as the city generator writes it to
// resources/CityRoads.json.
struct RoadNetwork {
  std::vector<Lane> lanes;
  std::vector<Signal> signals;
  std::vector<Sidewalk> sidewalks;
  std::vector<Spot> benches;
  std::vector<Spot> parking;
  std::vector<int> spawnLanes;
};

// Reads a network. Unknown keys, wrong kinds and indices that point nowhere are refused; the
// message names the source and the place ("lanes[3].next[1]: lane 40 does not exist").
Result<RoadNetwork> RoadNetworkFromJson(const nlohmann::json& json, const std::string& source);
Result<RoadNetwork> ReadRoadNetwork(const std::filesystem::path& path);
// resources/<name>.json of the assets folder; the name must be a plain file name.
Result<RoadNetwork> LoadRoadNetwork(const std::string& name);

}  // namespace hc::vehicle
