#include "kits/vehicle/road_network.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "engine/platform/json_file.h"
#include "engine/scene/assets.h"

namespace hc::vehicle {
namespace {

class NetworkError : public std::runtime_error {
 public:
  NetworkError(const std::string& place, const std::string& what)
      : std::runtime_error(place.empty() ? what : place + ": " + what) {}
};

std::string Shortened(const nlohmann::json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A value and where it sits in the file, so that every complaint names its place.
struct Node {
  const nlohmann::json& value;
  std::string place;

  [[noreturn]] void Fail(const std::string& what) const { throw NetworkError(place, what); }

  Node Member(std::string_view key) const {
    return {value.at(std::string(key)), place.empty() ? std::string(key) : place + "." + std::string(key)};
  }
  Node Item(std::size_t i) const { return {value[i], place + "[" + std::to_string(i) + "]"}; }
  bool Has(std::string_view key) const { return value.contains(std::string(key)); }

  void ExpectObject(std::initializer_list<std::string_view> known) const {
    if (!value.is_object()) Fail("expected an object, got " + Shortened(value));
    for (const auto& [key, v] : value.items()) {
      bool found = false;
      for (std::string_view k : known) found = found || k == key;
      if (!found) Member(key).Fail("unknown key");
    }
  }
  void ExpectArray() const {
    if (!value.is_array()) Fail("expected a list, got " + Shortened(value));
  }
  float Number() const {
    if (!value.is_number()) Fail("expected a number, got " + Shortened(value));
    double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e7) Fail("the number " + Shortened(value) + " is out of range");
    return static_cast<float>(v);
  }
  float Positive() const {
    float v = Number();
    if (v <= 0) Fail("expected a number above 0, got " + Shortened(value));
    return v;
  }
  int Integer() const {
    if (!value.is_number_integer()) Fail("expected a whole number, got " + Shortened(value));
    auto v = value.get<std::int64_t>();
    if (v < -1 || v > 10'000'000) Fail("the index " + Shortened(value) + " is out of range");
    return static_cast<int>(v);
  }
  Vec3 Point() const {
    ExpectArray();
    if (value.size() != 3) Fail("expected [x, y, z], got " + Shortened(value));
    return {Item(0).Number(), Item(1).Number(), Item(2).Number()};
  }
  std::vector<Vec3> Points() const {
    ExpectArray();
    if (value.size() < 2) Fail("expected at least 2 points, got " + std::to_string(value.size()));
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < value.size(); ++i) out.push_back(Item(i).Point());
    return out;
  }
  std::vector<int> Indices() const {
    ExpectArray();
    std::vector<int> out;
    for (std::size_t i = 0; i < value.size(); ++i) out.push_back(Item(i).Integer());
    return out;
  }
};

// What an index at a place must point into.
struct IndexUse {
  std::string place;
  int index;
  int count;
  const char* what;
  bool optional;  // -1 means none
};

void Check(const IndexUse& use) {
  if (use.optional && use.index == -1) return;
  if (use.index < 0 || use.index >= use.count)
    throw NetworkError(use.place, std::string(use.what) + " " + std::to_string(use.index) +
                                      " does not exist (there are " + std::to_string(use.count) + ")");
}

Lane ReadLane(const Node& n, std::vector<IndexUse>& uses, std::vector<IndexUse>& signalUses) {
  n.ExpectObject({"points", "speed", "width", "next", "left", "right", "signal", "phase"});
  Lane lane;
  lane.points = n.Member("points").Points();
  if (n.Has("speed")) lane.speed = n.Member("speed").Positive();
  if (n.Has("width")) lane.width = n.Member("width").Positive();
  if (n.Has("next")) {
    Node next = n.Member("next");
    lane.next = next.Indices();
    for (std::size_t i = 0; i < lane.next.size(); ++i)
      uses.push_back({next.Item(i).place, lane.next[i], 0, "lane", false});
  }
  for (const char* side : {"left", "right"}) {
    if (!n.Has(side)) continue;
    int& target = std::string_view(side) == "left" ? lane.left : lane.right;
    target = n.Member(side).Integer();
    uses.push_back({n.Member(side).place, target, 0, "lane", true});
  }
  if (n.Has("signal")) {
    lane.signal = n.Member("signal").Integer();
    signalUses.push_back({n.Member("signal").place, lane.signal, 0, "signal", true});
  }
  if (n.Has("phase")) lane.phase = n.Member("phase").Integer();
  return lane;
}

Signal ReadSignal(const Node& n) {
  n.ExpectObject({"position", "phases", "green", "amber"});
  Signal s;
  s.position = n.Member("position").Point();
  if (n.Has("phases")) {
    s.phases = n.Member("phases").Integer();
    if (s.phases < 1) n.Member("phases").Fail("a signal needs at least 1 phase");
  }
  if (n.Has("green")) s.green = n.Member("green").Positive();
  if (n.Has("amber")) {
    s.amber = n.Member("amber").Number();
    if (s.amber < 0) n.Member("amber").Fail("amber cannot be negative");
  }
  return s;
}

Sidewalk ReadSidewalk(const Node& n, std::vector<IndexUse>& sidewalkUses,
                      std::vector<IndexUse>& signalUses) {
  n.ExpectObject({"points", "next", "width", "crossing"});
  Sidewalk w;
  w.points = n.Member("points").Points();
  if (n.Has("width")) w.width = n.Member("width").Positive();
  if (n.Has("next")) {
    Node next = n.Member("next");
    w.next = next.Indices();
    for (std::size_t i = 0; i < w.next.size(); ++i)
      sidewalkUses.push_back({next.Item(i).place, w.next[i], 0, "sidewalk", false});
  }
  if (n.Has("crossing")) {
    Node c = n.Member("crossing");
    c.ExpectObject({"signal", "phase"});
    w.crossingSignal = c.Member("signal").Integer();
    signalUses.push_back({c.Member("signal").place, w.crossingSignal, 0, "signal", true});
    if (c.Has("phase")) w.crossingPhase = c.Member("phase").Integer();
  }
  return w;
}

Spot ReadSpot(const Node& n) {
  n.ExpectObject({"position", "heading"});
  Spot s;
  s.position = n.Member("position").Point();
  if (n.Has("heading")) s.heading = n.Member("heading").Number();
  return s;
}

void CheckPhase(const std::string& place, int phase, int signal, const RoadNetwork& net) {
  if (signal < 0) return;
  int phases = net.signals[static_cast<std::size_t>(signal)].phases;
  if (phase < 0 || phase >= phases)
    throw NetworkError(place, "phase " + std::to_string(phase) + " is not one of signal " +
                                  std::to_string(signal) + "'s " + std::to_string(phases) +
                                  " phases");
}

RoadNetwork Read(const Node& root) {
  root.ExpectObject({"lanes", "signals", "sidewalks", "benches", "parking", "spawnLanes"});
  RoadNetwork net;
  std::vector<IndexUse> laneUses, signalUses, sidewalkUses;
  auto each = [&](const char* key, auto read) {
    if (!root.Has(key)) return;
    Node list = root.Member(key);
    list.ExpectArray();
    for (std::size_t i = 0; i < list.value.size(); ++i) read(list.Item(i));
  };
  each("lanes", [&](const Node& n) { net.lanes.push_back(ReadLane(n, laneUses, signalUses)); });
  each("signals", [&](const Node& n) { net.signals.push_back(ReadSignal(n)); });
  each("sidewalks", [&](const Node& n) {
    net.sidewalks.push_back(ReadSidewalk(n, sidewalkUses, signalUses));
  });
  each("benches", [&](const Node& n) { net.benches.push_back(ReadSpot(n)); });
  each("parking", [&](const Node& n) { net.parking.push_back(ReadSpot(n)); });
  if (root.Has("spawnLanes")) {
    Node spawn = root.Member("spawnLanes");
    net.spawnLanes = spawn.Indices();
    for (std::size_t i = 0; i < net.spawnLanes.size(); ++i)
      laneUses.push_back({spawn.Item(i).place, net.spawnLanes[i], 0, "lane", false});
  }

  const int lanes = static_cast<int>(net.lanes.size());
  const int signals = static_cast<int>(net.signals.size());
  const int sidewalks = static_cast<int>(net.sidewalks.size());
  for (IndexUse& use : laneUses) {
    use.count = lanes;
    Check(use);
  }
  for (IndexUse& use : signalUses) {
    use.count = signals;
    Check(use);
  }
  for (IndexUse& use : sidewalkUses) {
    use.count = sidewalks;
    Check(use);
  }
  for (std::size_t i = 0; i < net.lanes.size(); ++i)
    CheckPhase("lanes[" + std::to_string(i) + "].phase", net.lanes[i].phase, net.lanes[i].signal, net);
  for (std::size_t i = 0; i < net.sidewalks.size(); ++i)
    CheckPhase("sidewalks[" + std::to_string(i) + "].crossing.phase", net.sidewalks[i].crossingPhase,
               net.sidewalks[i].crossingSignal, net);
  return net;
}

}  // namespace

Result<RoadNetwork> RoadNetworkFromJson(const nlohmann::json& json, const std::string& source) {
  try {
    return Read(Node{json, ""});
  } catch (const NetworkError& e) {
    return Result<RoadNetwork>::Failure(source + ": " + e.what());
  }
}

Result<RoadNetwork> ReadRoadNetwork(const std::filesystem::path& path) {
  auto json = ReadJsonFile(path);
  if (!json) return Result<RoadNetwork>::Failure(json.Error());
  return RoadNetworkFromJson(json.Value(), path.string());
}

Result<RoadNetwork> LoadRoadNetwork(const std::string& name) {
  if (!Assets::IsPlainName(name))
    return Result<RoadNetwork>::Failure("road network \"" + name + "\" is not a plain file name");
  return ReadRoadNetwork(Assets::PathOf("resources/" + name + ".json"));
}

}  // namespace hc::vehicle
