/*
 * Covers a component that holds a line as a list of points: editing the list, turning local points
 * into world ones, the bounds, and width and colour blended along the line. Each test works on a
 * fresh object named Beam, a name that the expected error text contains. Copying the object has to
 * carry points and settings along.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/scene/instantiate.h"
#include "tests/engine/render/render_test_support.h"

namespace hc {
namespace {

class LineRendererTest : public ::testing::Test, protected testing::RenderFixture {
 protected:
  LineRenderer* NewLine() { return GameObject::Create("Beam")->AddComponent<LineRenderer>(); }
};

TEST_F(LineRendererTest, PointCountAndPointsBehaveLikeAResizableList) {
  LineRenderer* line = NewLine();
  // A new line starts with two points, (0, 0, 0) and (0, 0, 1), which the tests here count on.
  EXPECT_EQ(line->positionCount(), 2);
  line->SetPosition(1, {0, 0, 5});
  line->setPositionCount(4);
  EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 5)) << "resizing keeps the first points";
  EXPECT_EQ(line->GetPosition(3), Vec3(0));
  line->setPositionCount(1);
  EXPECT_EQ(line->positions(), std::vector<Vec3>{Vec3(0)});
  // A negative count is taken as 0 and empties the list.
  line->setPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererTest, PointsOutsideTheListAreReportedAndChangeNothing) {
  LineRenderer* line = NewLine();
  testing::LogCapture log;
  line->SetPosition(2, {1, 1, 1});
  // Index 2 is one past the end and -1 lies before the start: the write is dropped, the read gives
  // the zero vector, and each logs one error.
  EXPECT_EQ(line->GetPosition(-1), Vec3(0));
  EXPECT_EQ(line->positions(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}}));
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(log.errors()[0],
            "LineRenderer.SetPosition on Beam: index 2 outside 0..1; nothing changed");
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndBoundsCoverTheWidth) {
  LineRenderer* line = NewLine();
  line->SetPositions({{0, 0, 0}, {0, 0, 10}});
  line->startWidth = 0.2f;
  line->endWidth = 1.0f;
  line->useWorldSpace = false;
  line->transform()->setPosition({5, 0, 0});
  line->transform()->setEulerAngles({0, 90, 0});
  // A yaw of 90 degrees turns local +z into world +x, so (0, 0, 10) becomes (10, 0, 0) and, moved
  // by 5, ends at x = 15.
  std::vector<Vec3> world = line->WorldPositions();
  ASSERT_EQ(world.size(), 2u);
  EXPECT_NEAR(world[1].x, 15, 1e-4);
  EXPECT_NEAR(world[1].z, 0, 1e-4);
  Bounds b = line->bounds();
  // The points span x from 5 to 15. Half the larger width, 1.0 / 2 = 0.5, is added at both ends,
  // giving 4.5 to 15.5, and the same 0.5 is the extent in y.
  EXPECT_NEAR(b.min().x, 4.5f, 1e-4);
  EXPECT_NEAR(b.max().x, 15.5f, 1e-4);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4);
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
  LineRenderer* line = NewLine();
  line->startWidth = 0.1f;
  line->endWidth = 0.3f;
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 0};
  EXPECT_FLOAT_EQ(line->WidthAt(0), 0.1f);
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.2f);
  EXPECT_FLOAT_EQ(line->WidthAt(1), 0.3f);
  // Alpha is blended like the other channels: halfway between 1 and 0 is 0.5.
  EXPECT_EQ(line->ColorAt(0.5f), Vec4(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(LineRendererTest, ACopiedObjectKeepsTheLine) {
  LineRenderer* line = NewLine();
  line->SetPositions({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  line->startWidth = 0.25f;
  line->endColor = {0, 1, 0, 1};
  GameObject* copy = Instantiate(*line->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<LineRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->positions(), line->positions());
  EXPECT_FLOAT_EQ(copied->startWidth, 0.25f);
  EXPECT_EQ(copied->endColor, Vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace hc
