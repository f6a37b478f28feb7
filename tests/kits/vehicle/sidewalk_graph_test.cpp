/*
 * Checks sidewalk lookup and the permission to cross on the fixture's straight road, whose
 * sidewalk 0 leads into crossing 1.
 */
#include "kits/vehicle/sidewalk_graph.h"

#include <gtest/gtest.h>

#include "traffic_fixture.h"

namespace hc::vehicle {
namespace {

class Sidewalks : public test::TrafficTest {};

TEST_F(Sidewalks, WalkersFindTheirSegmentsAndCrossOnlyOnTheirGreen) {
  TrafficManager* manager = Manager();
  const SidewalkGraph* walks = manager->sidewalks();
  ASSERT_NE(walks, nullptr);
  ASSERT_EQ(walks->count(), 2);
  EXPECT_EQ(walks->next(0), (std::vector<int>{1}));
  EXPECT_FLOAT_EQ(walks->width(0), 4);
  EXPECT_EQ(walks->crossingSignal(0), -1);
  EXPECT_EQ(walks->crossingSignal(1), 0);
  ASSERT_EQ(walks->benches().size(), 1u);

  // Sidewalk 0 lies at x = -5, so the point is 1 m from it.
  LinePosition at = walks->lines().Nearest({-4, 0, 60}, 3);
  EXPECT_EQ(at.line, 0);
  EXPECT_NEAR(at.distance, 60, 1e-4);
  EXPECT_NEAR(walks->lines().DirectionAt(1, 5).x, 1, 1e-5);

  // The crossing belongs to phase 1: red while phase 0 is green, green from 13 s.
  EXPECT_TRUE(manager->MayWalk(0));
  EXPECT_FALSE(manager->MayWalk(1));
  Seconds(14);
  EXPECT_TRUE(manager->MayWalk(1));
  // The network has two sidewalks; an index beyond them gets no permission, whatever the signal
  // shows.
  EXPECT_FALSE(manager->MayWalk(5));
}

}  // namespace
}  // namespace hc::vehicle
