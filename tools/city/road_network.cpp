/*
 * Turns the city layout into the JSON the traffic reads. Lanes sit in one list and refer to each
 * other by index, so the order they are added in is also their order in the output. Straight lanes
 * between neighbouring junctions come first, filed by junction and heading; the junction passes
 * look them up there and add the lanes that cross or circle each junction. Sidewalks are built
 * separately, as one-way walks joined where their end points coincide.
 */
#include "tools/city/road_network.h"

#include <cmath>
#include <map>
#include <numbers>

namespace city {

namespace {

using nlohmann::json;

constexpr double kStreetSpeed = 11;
constexpr double kAvenueSpeed = 16;
constexpr double kRoundaboutSpeed = 8;
constexpr double kTurnSpeed = 7;
constexpr double kRingRadius = 7.5;
// Must stay below 45: the arc between two arms spans 90 - 2 * 30 = 30 degrees and would vanish at
// 45.
constexpr double kRingEntryAngle = 30;  // degrees either side of an arm where lanes join the ring
constexpr double kSignalGreen = 12;
constexpr double kSignalAmber = 3;
constexpr int kCurveSteps = 6;

// Each step up is a quarter turn to the left, so (h + 3) % 4 is a right turn, and h % 2 is 0 along
// x and 1 along z. The turn, phase and grid line arithmetic depends on this order.
const dvec3 kHeading[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
dvec3 RightOf(const dvec3& d) { return {d.z, 0, -d.x}; }
int Opposite(int h) { return (h + 2) % 4; }
// Traffic along x is green in phase 0, along z in phase 1.
int PhaseOf(int heading) { return heading % 2; }

json Point(const dvec3& p) {
  // Rounds to hundredths. The comparison drops a negative zero: -0.001 rounds to -0.0, which
  // equals 0 and becomes 0.0.
  auto r = [](double v) { double x = std::round(v * 100) / 100; return x == 0 ? 0.0 : x; };
  return json::array({r(p.x), r(p.y), r(p.z)});
}

struct Lane {
  std::vector<dvec3> points;
  double speed = kStreetSpeed;
  double width = kLaneWidth;
  // Indices into the network's lane list, like left and right, where -1 means no neighbour.
  std::vector<int> next;
  int left = -1, right = -1;
  int signal = -1, phase = 0;
  bool spawn = false;
};

dvec3 Cubic(const dvec3& p0, const dvec3& p1, const dvec3& p2, const dvec3& p3, double t) {
  double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// A curve leaving `from` along `outDir` and arriving at `to` along `inDir`.
std::vector<dvec3> Curve(const dvec3& from, const dvec3& outDir, const dvec3& to, const dvec3& inDir) {
  // The inner control points lie on the two directions, 45% of the straight distance out, so the
  // curve leaves and arrives along them.
  double reach = glm::length(to - from) * 0.45;
  std::vector<dvec3> points;
  // Both ends are included, giving 7 points for 6 steps, and the curve starts and ends exactly on
  // the lanes it joins.
  for (int k = 0; k <= kCurveSteps; ++k)
    points.push_back(Cubic(from, from + outDir * reach, to - inDir * reach, to, static_cast<double>(k) / kCurveSteps));
  return points;
}

class Network {
 public:
  explicit Network(const Layout& layout) : layout_(layout) {}

  void Build() {
    // Must run first: the junction builders find their arriving and leaving lanes in the maps it
    // fills.
    BuildSegments();
    for (const Junction& j : layout_.junctions) {
      if (j.roundabout)
        BuildRoundabout(j);
      else
        BuildCrossroads(j);
    }
  }

  json Lanes() const {
    json out = json::array();
    for (const Lane& l : lanes_) {
      json points = json::array();
      for (const dvec3& p : l.points) points.push_back(Point(p));
      json lane = {{"points", points}, {"speed", l.speed}, {"width", l.width}, {"next", l.next},
                   {"left", l.left}, {"right", l.right}};
      if (l.signal >= 0) {
        lane["signal"] = l.signal;
        lane["phase"] = l.phase;
      }
      out.push_back(lane);
    }
    return out;
  }
  json SpawnLanes() const {
    json out = json::array();
    for (std::size_t k = 0; k < lanes_.size(); ++k)
      if (lanes_[k].spawn) out.push_back(k);
    return out;
  }

 private:
  // Lanes of the road from junction (i, j) going `heading`, outer lane first.
  using Key = std::tuple<int, int, int>;

  int Add(Lane lane) {
    lanes_.push_back(std::move(lane));
    return static_cast<int>(lanes_.size()) - 1;
  }

  static int LineOf(const Junction& j, int heading) { return heading % 2 == 0 ? j.j : j.i; }
  const Junction* Neighbour(const Junction& j, int heading) const {
    int i = j.i + (heading == 0) - (heading == 2), k = j.j + (heading == 1) - (heading == 3);
    // Junctions sit on the grid lines, so their indices run up to kCells inclusive, one further
    // than those of the cells.
    if (i < 0 || k < 0 || i > kCells || k > kCells) return nullptr;
    return &layout_.junction(i, k);
  }

  void BuildSegments() {
    for (const Junction& a : layout_.junctions) {
      // Only the lanes leaving this junction are made here; the opposite direction is added when
      // the loop reaches the other end, so no lane is made twice.
      for (int h = 0; h < 4; ++h) {
        const Junction* b = a.arm[h] ? Neighbour(a, h) : nullptr;
        if (!b) continue;
        int line = LineOf(a, h);
        int count = LanesPerDirection(line);
        dvec3 d = kHeading[h];
        std::vector<int> ids;
        for (int l = 0; l < count; ++l) {
          Lane lane;
          // With two lanes, lane 0 runs 1.5 lane widths right of the road's centre line and lane 1
          // half a width.
          dvec3 offset = RightOf(d) * ((count - l - 0.5) * kLaneWidth);
          lane.points = {a.centre() + d * StopDistance(a, Opposite(h)) + offset,
                         b->centre() - d * StopDistance(*b, h) + offset};
          lane.speed = IsAvenue(line) ? kAvenueSpeed : kStreetSpeed;
          lane.spawn = true;
          // The signal belongs to the junction the lane runs into, not the one it leaves.
          if (b->signal >= 0) {
            lane.signal = b->signal;
            lane.phase = PhaseOf(h);
          }
          ids.push_back(Add(lane));
        }
        for (int l = 0; l < count; ++l) {
          // A higher index is nearer the centre line, hence to the left.
          if (l + 1 < count) lanes_[ids[l]].left = ids[l + 1];
          if (l > 0) lanes_[ids[l]].right = ids[l - 1];
        }
        // Both maps use the direction of travel, not the arm: eastbound lanes reach b over its
        // west arm but are filed under heading 0.
        outgoing_[{a.i, a.j, h}] = ids;
        incoming_[{b->i, b->j, h}] = ids;
      }
    }
  }

  const std::vector<int>* Find(const std::map<Key, std::vector<int>>& m, const Junction& j, int h) const {
    auto it = m.find({j.i, j.j, h});
    return it == m.end() ? nullptr : &it->second;
  }

  // Adds a lane from the end of one lane to the start of another. The last two points of `from`
  // and the first two of `to` must differ, or normalizing their direction divides by zero.
  int Connect(int from, int to, double speed) {
    Lane c;
    // These references are used only before Add, which may move the list's storage.
    const Lane& a = lanes_[from];
    const Lane& b = lanes_[to];
    dvec3 p0 = a.points.back(), p1 = b.points.front();
    dvec3 d0 = glm::normalize(a.points.back() - a.points[a.points.size() - 2]);
    dvec3 d1 = glm::normalize(b.points[1] - b.points.front());
    c.points = glm::length(glm::cross(d0, d1)) < 1e-6 ? std::vector<dvec3>{p0, p1} : Curve(p0, d0, p1, d1);
    c.speed = speed;
    c.next = {to};
    int id = Add(c);
    lanes_[from].next.push_back(id);
    return id;
  }

  void BuildCrossroads(const Junction& j) {
    for (int in = 0; in < 4; ++in) {
      const auto* arriving = Find(incoming_, j, in);
      if (!arriving) continue;
      for (int out = 0; out < 4; ++out) {
        if (out == Opposite(in)) continue;  // no U-turns
        const auto* leaving = Find(outgoing_, j, out);
        if (!leaving) continue;
        int nin = static_cast<int>(arriving->size()), nout = static_cast<int>(leaving->size());
        if (out == in) {
          for (int l = 0; l < nin; ++l) Connect((*arriving)[l], (*leaving)[std::min(l, nout - 1)], lanes_[(*arriving)[l]].speed);
        } else if (out == (in + 3) % 4) {
          // A right turn, from the outer lane into the outer lane.
          Connect((*arriving)[0], (*leaving)[0], kTurnSpeed);
        } else {
          // What remains is a left turn, such as heading 0 to 1, between the lanes nearest the
          // centre line.
          Connect((*arriving)[nin - 1], (*leaving)[nout - 1], kTurnSpeed);
        }
      }
    }
  }

  void BuildRoundabout(const Junction& j) {
    // One lane around the island, anticlockwise seen from above (traffic keeps right).
    dvec3 c = j.centre();
    // Angle 0 points east and 90 along +z, matching kHeading, so arm * 90 is the direction of that
    // arm.
    auto at = [&](double degrees) {
      double a = degrees * std::numbers::pi / 180;
      return c + dvec3(std::cos(a), 0, std::sin(a)) * kRingRadius;
    };
    auto tangent = [](double degrees) {
      double a = degrees * std::numbers::pi / 180;
      return dvec3(-std::sin(a), 0, std::cos(a));
    };
    auto arc = [&](double from, double to) {
      Lane lane;
      // About 10 degrees per step: the 60 degree arcs get 6 steps, the 30 degree ones 3.
      int steps = std::max(2, static_cast<int>(std::ceil((to - from) / 10)));
      for (int k = 0; k <= steps; ++k) lane.points.push_back(at(from + (to - from) * k / steps));
      lane.speed = kRoundaboutSpeed;
      return Add(lane);
    };
    int exitArc[4], joinArc[4];
    for (int arm = 0; arm < 4; ++arm) {
      double theta = arm * 90.0;
      // For arm 0 this arc runs from -30 to 30 and the joining arc from 30 to 60, where arm 1's
      // first arc begins. All eight exist before the next loop links them by index.
      exitArc[arm] = arc(theta - kRingEntryAngle, theta + kRingEntryAngle);
      joinArc[arm] = arc(theta + kRingEntryAngle, theta + 90 - kRingEntryAngle);
    }
    for (int arm = 0; arm < 4; ++arm) {
      int nextArm = (arm + 1) % 4;
      lanes_[exitArc[arm]].next.push_back(joinArc[arm]);
      lanes_[joinArc[arm]].next.push_back(exitArc[nextArm]);
      double theta = arm * 90.0;
      // Into the ring from the arm's arriving lanes (traffic heading towards the centre).
      if (const auto* arriving = Find(incoming_, j, Opposite(arm))) {
        for (int id : *arriving) {
          Lane in;
          dvec3 p0 = lanes_[id].points.back();
          // Every arriving lane bends to the same point, 30 degrees past the arm, where the arm's
          // joining arc starts.
          in.points = Curve(p0, kHeading[Opposite(arm)], at(theta + kRingEntryAngle), tangent(theta + kRingEntryAngle));
          in.speed = kRoundaboutSpeed;
          in.next = {joinArc[arm]};
          lanes_[id].next.push_back(Add(in));
        }
      }
      // Out of the ring into the arm's leaving lanes.
      if (const auto* leaving = Find(outgoing_, j, arm)) {
        for (int id : *leaving) {
          Lane out;
          // Leaves 30 degrees before the arm, where the previous arm's joining arc ends: for arm
          // 0, arm 3's arc runs from 300 to 330, the same place as -30.
          out.points = Curve(at(theta - kRingEntryAngle), tangent(theta - kRingEntryAngle), lanes_[id].points.front(),
                             kHeading[arm]);
          out.speed = kRoundaboutSpeed;
          out.next = {id};
          // The arc before this exit (the previous arm's joining arc) may leave here.
          lanes_[joinArc[(arm + 3) % 4]].next.push_back(Add(out));
        }
      }
    }
  }

  // Held by reference, so the layout must outlive the network.
  const Layout& layout_;
  std::vector<Lane> lanes_;
  std::map<Key, std::vector<int>> outgoing_, incoming_;
};

// The sidewalks: a ring around every block, both ways, and the crossings at signalled junctions.
json Sidewalks(const Layout& layout) {
  struct Walk {
    dvec3 a, b;
    int signal = -1, phase = 0;
  };
  std::vector<Walk> walks;
  auto corner = [&](const Cell& c, int cx, int cz) {
    // Half the width in from the block's edge puts the path along the middle of the sidewalk.
    const double inset = kSidewalkWidth / 2;
    return dvec3(cx ? c.plinth.x1 - inset : c.plinth.x0 + inset, kKerbHeight,
                 cz ? c.plinth.z1 - inset : c.plinth.z0 + inset);
  };
  for (const Cell& c : layout.cells) {
    dvec3 k[4] = {corner(c, 0, 0), corner(c, 1, 0), corner(c, 1, 1), corner(c, 0, 1)};
    for (int s = 0; s < 4; ++s) {
      walks.push_back({k[s], k[(s + 1) % 4]});
      walks.push_back({k[(s + 1) % 4], k[s]});
    }
  }
  for (const Junction& j : layout.junctions) {
    if (j.signal < 0) continue;
    auto cellAt = [&](int i, int k) -> const Cell* {
      // A junction on the city's edge lacks cells on one side, so the arms there get no crossing.
      if (i < 0 || k < 0 || i >= kCells || k >= kCells) return nullptr;
      return &layout.cell(i, k);
    };
    // Across the east and west arms (an east-west road): between the cells north and south.
    for (int side : {0, -1}) {
      const Cell* north = cellAt(j.i + side, j.j);
      const Cell* south = cellAt(j.i + side, j.j - 1);
      if (north && south) {
        // Picks the cells' edge next to the junction: cells on the east side (side 0) touch it
        // with their low x edge.
        int cx = side == 0 ? 0 : 1;
        dvec3 a = corner(*north, cx, 0), b = corner(*south, cx, 1);
        // These walkers move along z over a road along x, so they share the phase in which z
        // traffic is green and x traffic waits.
        walks.push_back({a, b, j.signal, 1});
        walks.push_back({b, a, j.signal, 1});
      }
      const Cell* east = cellAt(j.i, j.j + side);
      const Cell* west = cellAt(j.i - 1, j.j + side);
      if (east && west) {
        int cz = side == 0 ? 0 : 1;
        dvec3 a = corner(*east, 0, cz), b = corner(*west, 1, cz);
        walks.push_back({a, b, j.signal, 0});
        walks.push_back({b, a, j.signal, 0});
      }
    }
  }
  auto same = [](const dvec3& p, const dvec3& q) { return glm::length(p - q) < 1e-6; };
  json out = json::array();
  for (const Walk& w : walks) {
    json next = json::array();
    int reverse = -1;
    // The position in `walks` is also the position in the output, so k can be stored directly as a
    // link.
    for (std::size_t k = 0; k < walks.size(); ++k) {
      if (!same(walks[k].a, w.b)) continue;
      if (same(walks[k].b, w.a))
        reverse = static_cast<int>(k);
      else
        next.push_back(k);
    }
    // Turning back is offered only at a dead end; otherwise walkers go on along the block or over
    // a crossing.
    if (next.empty() && reverse >= 0) next.push_back(reverse);
    json entry = {{"points", json::array({Point(w.a), Point(w.b)})}, {"next", next}, {"width", kSidewalkWidth}};
    if (w.signal >= 0) entry["crossing"] = {{"signal", w.signal}, {"phase", w.phase}};
    out.push_back(entry);
  }
  return out;
}

json Placements(const std::vector<Placement>& list) {
  json out = json::array();
  for (const Placement& p : list) out.push_back({{"position", Point(p.position)}, {"heading", p.heading}});
  return out;
}

}  // namespace

double StopDistance(const Junction& junction, int heading) {
  // Arriving along x, the junction's width is that of the crossing road along z (line i).
  int crossLine = heading % 2 == 0 ? junction.i : junction.j;
  // Junctions other than roundabouts leave an extra sidewalk width for the crossing between the
  // stop and the junction.
  return HalfRoad(crossLine) + (junction.roundabout ? 1 : kSidewalkWidth + 1);
}

dvec3 SignalPost(const Junction& junction, int heading) {
  dvec3 d = kHeading[heading];
  // The road being driven on, unlike the crossing road that StopDistance measures, since the post
  // stands beside the approach.
  int line = heading % 2 == 0 ? junction.j : junction.i;
  dvec3 back = -d * (StopDistance(junction, heading) + 0.5);
  dvec3 right = RightOf(d) * (HalfRoad(line) + 0.7);
  return junction.centre() + back + right + dvec3(0, kKerbHeight, 0);
}

nlohmann::json RoadNetwork(const Layout& layout, const std::vector<Placement>& benches,
                           const std::vector<Placement>& parking) {
  Network network(layout);
  network.Build();
  json signals = json::array();
  // The entries carry no number of their own, so the layout must number its signals from 0 in
  // junction order for the lanes' and crossings' signal values to match positions here.
  for (const Junction& j : layout.junctions)
    if (j.signal >= 0)
      signals.push_back({{"position", Point(j.centre())}, {"phases", 2}, {"green", kSignalGreen}, {"amber", kSignalAmber}});
  return {{"lanes", network.Lanes()},
          {"signals", signals},
          {"sidewalks", Sidewalks(layout)},
          {"benches", Placements(benches)},
          {"parking", Placements(parking)},
          {"spawnLanes", network.SpawnLanes()}};
}

}  // namespace city
