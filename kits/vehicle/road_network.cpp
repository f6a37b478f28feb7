/*
 * Turns road JSON into a RoadNetwork in two passes. The first reads the lists and notes each index
 * with its JSON place in Uses; the second checks the indices and then the phases, because a lane
 * may name lanes and signals that are read after it. Errors on the way are thrown as JsonError and
 * become a failed Result in RoadNetworkFromJson, where loading by path or by name also ends.
 */
#include "kits/vehicle/road_network.h"

#include <cmath>
#include <string_view>

#include "engine/platform/json_file.h"
#include "engine/platform/json_node.h"
#include "engine/scene/assets.h"

namespace hc::vehicle {
namespace {

// Coordinates and sizes beyond this are no city.
constexpr double kMaxCoordinate = 1e7;
// Indices are checked against the lists once everything is read.
constexpr std::int64_t kMaxIndex = 10'000'000;

float Number(const JsonNode& n) {
  double v = n.AsNumber();
  // The cast to long prints the bound as 10000000, without decimals.
  if (std::fabs(v) > kMaxCoordinate) n.Expected("a number within ±" + std::to_string(static_cast<long>(kMaxCoordinate)));
  return static_cast<float>(v);
}

float Positive(const JsonNode& n) {
  float v = Number(n);
  if (v <= 0) n.Expected("a number above 0");
  return v;
}

Vec3 Point(const JsonNode& n) {
  auto items = n.Items();
  if (items.size() != 3) n.Expected("[x, y, z]");
  return {Number(items[0]), Number(items[1]), Number(items[2])};
}

std::vector<Vec3> Points(const JsonNode& n) {
  auto items = n.Items();
  // Two points make one segment, the least that Polylines::DirectionAt can work with.
  if (items.size() < 2) n.Fail("expected at least 2 points, got " + std::to_string(items.size()));
  std::vector<Vec3> out;
  for (const JsonNode& p : items) out.push_back(Point(p));
  return out;
}

// An index read now and checked against its list once all lists are known.
struct IndexUse {
  JsonNode place;
  int index;
  bool optional;  // -1 means none
};

int Index(const JsonNode& n, bool optional, std::vector<IndexUse>& uses) {
  // The upper bound also keeps the value within an int; -1 passes only where the index is
  // optional.
  int v = static_cast<int>(n.AsInt(optional ? -1 : 0, kMaxIndex));
  uses.push_back({n, v, optional});
  return v;
}

std::vector<int> Indices(const JsonNode& n, std::vector<IndexUse>& uses) {
  std::vector<int> out;
  for (const JsonNode& i : n.Items()) out.push_back(Index(i, false, uses));
  return out;
}

// Valid indices run from 0 to count - 1: with 4 lanes, 3 passes and 4 fails at the place it was
// read from.
void Check(const std::vector<IndexUse>& uses, std::size_t count, const char* what) {
  for (const IndexUse& use : uses) {
    if (use.optional && use.index == -1) continue;
    if (use.index < 0 || static_cast<std::size_t>(use.index) >= count)
      use.place.Fail(std::string(what) + " " + std::to_string(use.index) + " does not exist (there are " +
                     std::to_string(count) + ")");
  }
}

// One list per kind of target, since each is checked against a different count.
struct Uses {
  std::vector<IndexUse> lanes, signals, sidewalks;
};

Lane ReadLane(const JsonNode& n, Uses& uses) {
  // A misspelt optional key fails here instead of silently leaving the default in place.
  n.ExpectOnlyKeys({"points", "speed", "width", "next", "left", "right", "signal", "phase"});
  Lane lane;
  lane.points = Points(n.At("points"));
  if (auto v = n.Find("speed")) lane.speed = Positive(*v);
  if (auto v = n.Find("width")) lane.width = Positive(*v);
  if (auto v = n.Find("next")) lane.next = Indices(*v, uses.lanes);
  if (auto v = n.Find("left")) lane.left = Index(*v, true, uses.lanes);
  if (auto v = n.Find("right")) lane.right = Index(*v, true, uses.lanes);
  if (auto v = n.Find("signal")) lane.signal = Index(*v, true, uses.signals);
  // The phase is not noted in Uses: its bound is the phase count of its own signal, which
  // CheckPhase looks up later.
  if (auto v = n.Find("phase")) lane.phase = static_cast<int>(v->AsInt(0, kMaxIndex));
  return lane;
}

Signal ReadSignal(const JsonNode& n) {
  n.ExpectOnlyKeys({"position", "phases", "green", "amber"});
  Signal s;
  s.position = Point(n.At("position"));
  if (auto v = n.Find("phases")) s.phases = static_cast<int>(v->AsInt(1, 64));
  if (auto v = n.Find("green")) s.green = Positive(*v);
  if (auto v = n.Find("amber")) {
    // Zero is allowed, for a signal without amber, so Positive would be too strict here.
    s.amber = Number(*v);
    if (s.amber < 0) v->Expected("a number of at least 0");
  }
  return s;
}

Sidewalk ReadSidewalk(const JsonNode& n, Uses& uses) {
  n.ExpectOnlyKeys({"points", "next", "width", "crossing"});
  Sidewalk w;
  w.points = Points(n.At("points"));
  if (auto v = n.Find("width")) w.width = Positive(*v);
  if (auto v = n.Find("next")) w.next = Indices(*v, uses.sidewalks);
  if (auto c = n.Find("crossing")) {
    c->ExpectOnlyKeys({"signal", "phase"});
    // Not optional: a plain sidewalk leaves out the whole "crossing" object and keeps -1.
    w.crossingSignal = Index(c->At("signal"), false, uses.signals);
    if (auto v = c->Find("phase")) w.crossingPhase = static_cast<int>(v->AsInt(0, kMaxIndex));
  }
  return w;
}

Spot ReadSpot(const JsonNode& n) {
  n.ExpectOnlyKeys({"position", "heading"});
  Spot s;
  s.position = Point(n.At("position"));
  if (auto v = n.Find("heading")) s.heading = Number(*v);
  return s;
}

// Refuses a phase its signal does not have, since PhaseState would show red for it at all times.
// With 2 phases, 0 and 1 pass and 2 fails. The signal index must have been checked before, as it
// is used here directly.
void CheckPhase(const JsonNode& owner, const char* key, int phase, int signal, const RoadNetwork& net) {
  if (signal < 0) return;
  int phases = net.signals[static_cast<std::size_t>(signal)].phases;
  if (phase >= phases) {
    auto at = owner.Find(key);
    (at ? *at : owner).Fail("phase " + std::to_string(phase) + " is not one of signal " + std::to_string(signal) +
                            "'s " + std::to_string(phases) + " phases");
  }
}

RoadNetwork Read(const JsonNode& root) {
  root.ExpectOnlyKeys({"lanes", "signals", "sidewalks", "benches", "parking", "spawnLanes"});
  RoadNetwork net;
  Uses uses;
  // These two lists are kept because the phase checks below need their nodes again to name the
  // place of an error.
  auto lanes = root.List("lanes");
  auto sidewalks = root.List("sidewalks");
  for (const JsonNode& n : lanes) net.lanes.push_back(ReadLane(n, uses));
  for (const JsonNode& n : root.List("signals")) net.signals.push_back(ReadSignal(n));
  for (const JsonNode& n : sidewalks) net.sidewalks.push_back(ReadSidewalk(n, uses));
  for (const JsonNode& n : root.List("benches")) net.benches.push_back(ReadSpot(n));
  for (const JsonNode& n : root.List("parking")) net.parking.push_back(ReadSpot(n));
  if (auto v = root.Find("spawnLanes")) net.spawnLanes = Indices(*v, uses.lanes);

  // The index checks come before the phase checks, which look up net.signals without a bounds
  // test.
  Check(uses.lanes, net.lanes.size(), "lane");
  Check(uses.signals, net.signals.size(), "signal");
  Check(uses.sidewalks, net.sidewalks.size(), "sidewalk");
  // Entry i of net.lanes was read from lanes[i], so both lists share one index.
  for (std::size_t i = 0; i < net.lanes.size(); ++i)
    CheckPhase(lanes[i], "phase", net.lanes[i].phase, net.lanes[i].signal, net);
  for (std::size_t i = 0; i < net.sidewalks.size(); ++i) {
    // Without a signal there may be no "crossing" key, and At would then have nothing to return.
    if (net.sidewalks[i].crossingSignal < 0) continue;
    CheckPhase(sidewalks[i].At("crossing"), "phase", net.sidewalks[i].crossingPhase, net.sidewalks[i].crossingSignal,
               net);
  }
  return net;
}

}  // namespace

Result<RoadNetwork> RoadNetworkFromJson(const nlohmann::json& json, const std::string& source) {
  // Catches only JsonError; a network read halfway is dropped with it.
  try {
    return Read(JsonNode(json, source));
  } catch (const JsonError& e) {
    return Result<RoadNetwork>::Failure(e.what());
  }
}

Result<RoadNetwork> ReadRoadNetwork(const std::filesystem::path& path) {
  auto json = ReadJsonFile(path);
  if (!json) return Result<RoadNetwork>::Failure(json.Error());
  return RoadNetworkFromJson(json.Value(), path.string());
}

Result<RoadNetwork> LoadRoadNetwork(const std::string& name) {
  // Checked first because the name is pasted straight into the path.
  if (!Assets::IsPlainName(name))
    return Result<RoadNetwork>::Failure("road network \"" + name + "\" is not a plain file name");
  return ReadRoadNetwork(Assets::PathOf("resources/" + name + ".json"));
}

}  // namespace hc::vehicle
