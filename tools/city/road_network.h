#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "tools/city/city_layout.h"

namespace city {

// The road network as the traffic reads it (assets/resources/CityRoads.json): lanes in their
// driving direction with their continuations, the signals and their phases, the sidewalks with
// the crossings, benches, parking bays and the lanes traffic may spawn on. Traffic keeps right.
nlohmann::json RoadNetwork(const Layout& layout, const std::vector<Placement>& benches,
                           const std::vector<Placement>& parking);

// The corner of a junction where the signal for traffic arriving along `heading` (0 east, 1
// north, 2 west, 3 south) stands: on the right of the approach, before the crossing.
dvec3 SignalPost(const Junction& junction, int heading);

// How far from a junction's centre its approaching lanes stop (the crossing lies between).
double StopDistance(const Junction& junction, int heading);

}  // namespace city
