/*
 * Checks the easing curves purely through Evaluate, from shared rules to single values. One table
 * groups the curves into families with an in, an out and an in-out variant, and two tests walk it
 * to check the ends, the clamping and the symmetry. The last test pins chosen points, which
 * catches a curve that keeps the symmetry but has the wrong shape.
 */
#include "kits/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace hc::tween {
namespace {

struct Family {
  const char* name;
  Ease in, out, inOut;
};

const Family kFamilies[] = {
    {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, EveryCurveStartsExactlyAtZeroEndsExactlyAtOneAndClampsItsInput) {
  for (const Family& f : kFamilies) {
    for (Ease e : {f.in, f.out, f.inOut}) {
      SCOPED_TRACE(f.name);
      // Compared without tolerance, since a bare formula can miss its end: 2^(10(t - 1)) still
      // gives about 0.001 at t = 0.
      EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
      EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
      EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
      EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
    }
  }
  EXPECT_EQ(Evaluate(Ease::Linear, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(Ease::Linear, 1.0f), 1.0f);
}

TEST(Ease, OutMirrorsInAndInOutIsSymmetricThroughTheMiddle) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
      SCOPED_TRACE(std::to_string(t));
      // The out curve is the in curve turned half way round the point (0.5, 0.5). For quad at 0.3
      // that is 1 - 0.7 × 0.7 = 0.51.
      EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5);
      EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-5);
    }
  }
}

TEST(Ease, MidpointsOfTheCommonCurves) {
  struct Case {
    Ease ease;
    float at, expected;
  };
  // The in-out rows use 0.25 because 0.5 gives 0.5 in every family. InOutCubic at 0.25 is 4 ×
  // 0.25³ = 0.0625.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.at));
    EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-5);
  }
}

}  // namespace
}  // namespace hc::tween
