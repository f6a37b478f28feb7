#include <gtest/gtest.h>

#include <vector>

#include "abilities_fixture.h"
#include "engine/render/line_renderer.h"
#include "game/abilities/grappling_rope.h"

namespace abilities_testing {
namespace {

using hc::AnimationCurve;
using hc::Vec3;

class GrapplingRopeTest : public AbilitiesTest {
 protected:
  // A rope of `segments` points after the tip: the wave dies linearly over the settle time,
  // is one sine-like hump per cycle, and is highest mid-rope and flat at both ends.
  Rope::GrapplingRope* MakeRope(float segments, float animSpeed) {
    hc::GameObject* go = hc::GameObject::Create("Rope");
    line = go->AddComponent<hc::LineRenderer>();
    return Add<Rope::GrapplingRope>(go, [&](Rope::GrapplingRope& r) {
      r.effectOverTime = AnimationCurve::Linear(0, 1, 1, 0);
      r.curve = AnimationCurve({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}});
      r.curveEffectOverDistance = AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
      r.curveSize = 2;
      r.scrollSpeed = 4;
      r.segments = segments;
      r.animSpeed = animSpeed;
      r.lineRenderer = line;
    });
  }
  // One frame of the engine and the owner's redraw after it.
  void Redraw(Rope::GrapplingRope* rope, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      rope->UpdateGrapple();
    }
  }

  hc::LineRenderer* line = nullptr;
};

TEST_F(GrapplingRopeTest, TenSegmentsAreElevenPointsFromTheTipToTheEndAndTheFirstFrameAlreadySettles) {
  Rope::GrapplingRope* rope = MakeRope(10, 3);
  const Vec3 tip{0, 2, 0}, end{0, 2, 20};
  rope->Grapple(tip, end);
  EXPECT_EQ(rope->settleTime(), 0);
  Redraw(rope);
  // The first redraw advances before drawing: a twentieth of the gap at 3 per second.
  EXPECT_NEAR(rope->settleTime(), 3 * kFrame, 1e-5f);
  const std::vector<Vec3>& points = line->positions();
  ASSERT_EQ(points.size(), 11u);
  EXPECT_EQ(points.front(), tip);
  EXPECT_NEAR(hc::Distance(points.back(), end), 0, 1e-5f);
  bool waving = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Along the rope every two metres; the wave moves points up and down only.
    EXPECT_NEAR(points[i].z, 2.0f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(points[i].x, 0, 1e-5f);
    waving = waving || std::fabs(points[i].y - 2) > 0.1f;
  }
  EXPECT_TRUE(waving);
  EXPECT_TRUE(line->enabled());
}

TEST_F(GrapplingRopeTest, AFractionalSegmentCountEndsOnePointPastWithThatPointAtTheEnd) {
  Rope::GrapplingRope* rope = MakeRope(10.5f, 3);
  rope->Grapple({0, 0, 0}, {0, 0, 21});
  Redraw(rope);
  const std::vector<Vec3>& points = line->positions();
  ASSERT_EQ(points.size(), 12u);
  EXPECT_NEAR(points[11].z, 21, 1e-4f);
  EXPECT_NEAR(points[10].z, 20, 1e-4f);
}

TEST_F(GrapplingRopeTest, WithoutSpeedItStillSettlesInFiveSecondsAndThenStandsStillAtTheLastHeight) {
  Rope::GrapplingRope* rope = MakeRope(10, 0);
  rope->effectOverTime = AnimationCurve::Linear(0, 1, 1, 0.5f);
  rope->Grapple({0, 0, 0}, {20, 0, 0});
  Redraw(rope, 299);
  EXPECT_LT(rope->settleTime(), 1);
  Redraw(rope, 2);  // the 300th frame, and one more for the rounding of the steps
  EXPECT_EQ(rope->settleTime(), 1);
  const std::vector<Vec3> settled = line->positions();
  Redraw(rope, 10);
  EXPECT_EQ(line->positions(), settled) << "the wave no longer scrolls";
  // Point 5 is mid-rope (full height along it): d = 0.5, cycle 0 after the scroll of 4 whole
  // cycles, so it stands on the rope; point 1 at d = 0.1, cycle 0.2, is lifted by half the shape.
  EXPECT_NEAR(settled[5].y, 0, 1e-4f);
  const float shapeAt02 = rope->curve.Evaluate(0.2f);
  const float alongAt01 = rope->curveEffectOverDistance.Evaluate(0.1f);
  EXPECT_NEAR(settled[1].y, 0.5f * alongAt01 * shapeAt02, 1e-4f);
}

TEST_F(GrapplingRopeTest, LettingGoHidesTheLineAtTheNextRedrawAndFiringAgainRestartsTheWave) {
  Rope::GrapplingRope* rope = MakeRope(10, 3);
  rope->Grapple({0, 0, 0}, {0, 0, 10});
  Redraw(rope, 30);
  EXPECT_TRUE(rope->Grappling());
  const float settled = rope->settleTime();
  EXPECT_GT(settled, 0.5f);
  rope->UnGrapple();
  EXPECT_TRUE(line->enabled());
  Redraw(rope);
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(rope->settleTime(), settled) << "nothing is drawn or advanced while put away";
  rope->Grapple({0, 0, 0}, {0, 0, 10});
  Redraw(rope);
  EXPECT_TRUE(line->enabled());
  EXPECT_NEAR(rope->settleTime(), 3 * kFrame, 1e-5f);
}

TEST_F(GrapplingRopeTest, EndsInOnePlaceWaveStraightUpAndCurvesAreReadOverTheirOwnKeys) {
  Rope::GrapplingRope* rope = MakeRope(4, 3);
  rope->curveEffectOverDistance = AnimationCurve::Constant(0, 1, 1);
  rope->Grapple({1, 1, 1}, {1, 1, 1});
  Redraw(rope);
  for (const Vec3& p : line->positions()) {
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
  }
  EXPECT_EQ(rope->GetPos(-1), Vec3(1, 1, 1));
  const AnimationCurve slow = AnimationCurve::Linear(0, 0, 4, 8);
  EXPECT_FLOAT_EQ(Rope::GrapplingRope::Eval(slow, 1), 8);
  EXPECT_FLOAT_EQ(Rope::GrapplingRope::Eval(slow, 0.5f), 4);
  EXPECT_FLOAT_EQ(Rope::GrapplingRope::Eval(AnimationCurve(), 0.5f), 0);
}

}  // namespace
}  // namespace abilities_testing
