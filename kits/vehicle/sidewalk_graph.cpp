/*
 * Splits the network's sidewalks into parallel lists, all filled in the network's order, so that
 * one sidewalk index finds its curve, successors, width and crossing in each of them.
 */
#include "kits/vehicle/sidewalk_graph.h"

namespace hc::vehicle {
namespace {

std::vector<std::vector<Vec3>> WalkingLines(const RoadNetwork& network) {
  std::vector<std::vector<Vec3>> lines;
  for (const Sidewalk& s : network.sidewalks) lines.push_back(s.points);
  return lines;
}

}  // namespace

SidewalkGraph::SidewalkGraph(const RoadNetwork& network) : lines_(WalkingLines(network)), benches_(network.benches) {
  for (const Sidewalk& s : network.sidewalks) {
    next_.push_back(s.next);
    widths_.push_back(s.width);
    crossings_.emplace_back(s.crossingSignal, s.crossingPhase);
  }
}

}  // namespace hc::vehicle
