#pragma once

#include <vector>

#include "engine/core/math.h"
#include "kits/vehicle/polylines.h"
#include "kits/vehicle/road_network.h"

namespace hc::vehicle {

// The sidewalks of a road network as walking lines for pedestrians: each segment's curve, the
// segments a walker may go on to at its end, and for segments that cross a road the signal
// phase in which they may be walked. Benches are the places walkers idle at.
class SidewalkGraph {
 public:
  SidewalkGraph() = default;
  explicit SidewalkGraph(const RoadNetwork& network);

  int count() const { return lines_.count(); }
  const Polylines& lines() const { return lines_; }
  const std::vector<int>& next(int sidewalk) const { return next_[static_cast<std::size_t>(sidewalk)]; }
  float width(int sidewalk) const { return widths_[static_cast<std::size_t>(sidewalk)]; }
  // A crossing is walked only on its signal's phase; -1 for a plain sidewalk.
  int crossingSignal(int sidewalk) const { return crossings_[static_cast<std::size_t>(sidewalk)].first; }
  int crossingPhase(int sidewalk) const { return crossings_[static_cast<std::size_t>(sidewalk)].second; }
  const std::vector<Spot>& benches() const { return benches_; }

 private:
  Polylines lines_;
  std::vector<std::vector<int>> next_;
  std::vector<float> widths_;
  std::vector<std::pair<int, int>> crossings_;
  std::vector<Spot> benches_;
};

}  // namespace hc::vehicle
