/*
 * Checks reading a road network from JSON, the geometry of the lane graph built from it, and the
 * timing of signal phases. Nothing here needs an engine: the reader returns a result that holds
 * either a network or an error text, and the tests look into both. The fixture's straight road is
 * the valid starting point, and the refusal cases change one value of it at a time.
 */
#include "kits/vehicle/road_network.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kits/vehicle/lane_graph.h"
#include "kits/vehicle/signal_timing.h"
#include "road_fixture.h"

namespace hc::vehicle {
namespace {

TEST(RoadNetworkReader, ReadsEveryPartOfTheContract) {
  auto net = RoadNetworkFromJson(test::StraightRoad(), "CityRoads.json");
  ASSERT_TRUE(net) << net.Error();
  const RoadNetwork& n = net.Value();
  ASSERT_EQ(n.lanes.size(), 4u);
  EXPECT_EQ(n.lanes[0].next, (std::vector<int>{2, 3}));
  EXPECT_EQ(n.lanes[0].right, 1);
  EXPECT_EQ(n.lanes[1].left, 0);
  // Lane 2 names no signal and lane 1 gives no width, so the checks of these two show the
  // defaults, -1 and 3.5.
  EXPECT_EQ(n.lanes[2].signal, -1);
  EXPECT_FLOAT_EQ(n.lanes[2].speed, 14);
  EXPECT_FLOAT_EQ(n.lanes[1].width, 3.5f);
  ASSERT_EQ(n.signals.size(), 1u);
  EXPECT_FLOAT_EQ(n.signals[0].green, 10);
  ASSERT_EQ(n.sidewalks.size(), 2u);
  EXPECT_EQ(n.sidewalks[0].crossingSignal, -1);
  EXPECT_EQ(n.sidewalks[1].crossingSignal, 0);
  EXPECT_EQ(n.sidewalks[1].crossingPhase, 1);
  EXPECT_FLOAT_EQ(n.benches[0].heading, 90);
  EXPECT_FLOAT_EQ(n.parking[0].position.x, 8);
  EXPECT_EQ(n.spawnLanes, (std::vector<int>{0, 1}));
}

struct BadNetwork {
  const char* what;
  const char* pointer;  // JSON pointer of the value replaced
  nlohmann::json value;
  const char* message;  // must appear in the error
};

TEST(RoadNetworkReader, RefusesBadDataNamingThePlace) {
  const BadNetwork cases[] = {
      {"unknown top key", "/lights", 1, "unknown key \"lights\""},
      {"unknown lane key", "/lanes/2/speedLimit", 3, "lanes[2]: unknown key \"speedLimit\""},
      {"next lane missing", "/lanes/0/next/1", 40, "lanes[0].next[1]: lane 40 does not exist"},
      {"neighbour missing", "/lanes/1/left", 9, "lanes[1].left: lane 9 does not exist"},
      {"signal missing", "/lanes/1/signal", 3, "lanes[1].signal: signal 3 does not exist"},
      {"phase beyond the signal's", "/lanes/1/phase", 2, "lanes[1].phase: phase 2"},
      {"crossing signal missing", "/sidewalks/1/crossing/signal", 5, "sidewalks[1].crossing.signal"},
      {"sidewalk next missing", "/sidewalks/0/next/0", 7, "sidewalks[0].next[0]: sidewalk 7"},
      {"spawn lane missing", "/spawnLanes/1", 4, "spawnLanes[1]: lane 4 does not exist"},
      {"one point", "/lanes/3/points", nlohmann::json::parse("[[0, 0, 0]]"), "lanes[3].points: expected at least 2"},
      {"point of two numbers", "/lanes/2/points/1", nlohmann::json::parse("[1, 2]"), "lanes[2].points[1]: expected [x, y, z]"},
      {"text for a number", "/signals/0/green", "long", "signals[0].green: expected a number"},
      {"zero speed", "/lanes/0/speed", 0, "lanes[0].speed: expected a number above 0"},
      {"fractional index", "/lanes/0/next/0", 1.5, "lanes[0].next[0]: expected a whole number"},
      {"no phases", "/signals/0/phases", 0, "signals[0].phases"},
  };
  for (const BadNetwork& c : cases) {
    // A fresh copy for each case, so that the error can come only from the one change. Writing
    // through a JSON pointer also creates a key that is not there, as with /lights.
    nlohmann::json j = test::StraightRoad();
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
    auto net = RoadNetworkFromJson(j, "CityRoads.json");
    ASSERT_FALSE(net) << c.what;
    EXPECT_NE(net.Error().find(c.message), std::string::npos) << c.what << ": " << net.Error();
    // rfind from position 0 finds only a match at the very start, so the message must begin with
    // the name passed in.
    EXPECT_EQ(net.Error().rfind("CityRoads.json", 0), 0u) << net.Error();
  }
  EXPECT_FALSE(RoadNetworkFromJson(nlohmann::json::array(), "x"));
}

TEST(RoadNetworkReader, ANameThatIsNoPlainFileNameIsRefused) {
  auto net = LoadRoadNetwork("../secret");
  ASSERT_FALSE(net);
  // The text is checked so that an error about a file not being found would not pass.
  EXPECT_NE(net.Error().find("not a plain file name"), std::string::npos);
}

TEST(LaneGraphGeometry, PointsHeadingsAndNearestLane) {
  LaneGraph g(RoadNetworkFromJson(test::StraightRoad(), "t").Value());
  EXPECT_FLOAT_EQ(g.Length(0), 200);
  EXPECT_FLOAT_EQ(g.PointAt(0, 150).z, 150);
  EXPECT_FLOAT_EQ(g.PointAt(0, 500).z, 200);  // clamped
  // From (0, 200) to (6, 206) is the root of 72, about 8.49 m, and the rest is 14 m. A point 12 m
  // along is therefore on the second stretch, which runs along +x.
  EXPECT_NEAR(g.Length(3), std::sqrt(72.0f) + 14, 1e-4);
  Vec3 turn = g.DirectionAt(3, 12);
  EXPECT_NEAR(turn.x, 1, 1e-5);
  EXPECT_NEAR(g.Project(1, {10, 0, 55}), 55, 1e-4);

  // Lane 1 is 0.5 m away and lane 0 is 3 m, both within reach. No lane there runs along -z, and x
  // = 60 is more than 5 m from every lane, so the last two lookups give lane -1.
  LanePosition p = g.Nearest({3.0f, 0, 120}, 5);
  EXPECT_EQ(p.lane, 1);
  EXPECT_NEAR(p.distance, 120, 1e-4);
  EXPECT_NEAR(p.offset, 0.5f, 1e-4);
  Vec3 backwards{0, 0, -1};
  EXPECT_EQ(g.Nearest({3.0f, 0, 120}, 5, &backwards).lane, -1);
  EXPECT_EQ(g.Nearest({60, 0, 120}, 5).lane, -1);
}

TEST(SignalTiming, PhasesTakeTurnsWithAmberAndAllRed) {
  Signal s{{0, 0, 0}, 2, 10, 2};
  // Each phase takes its green, amber and all-red in turn, so phase 1 starts at 13 s and the cycle
  // lasts 26 s; 26.5 s counts as 0.5 s.
  EXPECT_FLOAT_EQ(CycleLength(s), 2 * (10 + 2 + kAllRedSeconds));
  struct Case {
    float time;
    LightState phase0, phase1;
  } cases[] = {
      {0, LightState::Green, LightState::Red},
      {9.9f, LightState::Green, LightState::Red},
      {10.5f, LightState::Amber, LightState::Red},
      {12.5f, LightState::Red, LightState::Red},  // all red
      {13.5f, LightState::Red, LightState::Green},
      {23.5f, LightState::Red, LightState::Amber},
      {26.5f, LightState::Green, LightState::Red},  // next cycle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhaseState(s, 0, c.time), c.phase0) << c.time;
    EXPECT_EQ(PhaseState(s, 1, c.time), c.phase1) << c.time;
  }
}

}  // namespace
}  // namespace hc::vehicle
