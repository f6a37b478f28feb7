/*
 * Runs a fill tween and a value tween side by side over the same range and the same overshooting
 * curve, to show that only the fill is held at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "kits/tween/tweens.h"
#include "tests/kits/tween/tween_fixture.h"

namespace hc::tween {
namespace {

class FillAmountTween : public TweenTest {
 protected:
  GameObject* bar = GameObject::Create("SpeedBar");
};

TEST_F(FillAmountTween, StaysWithinTheBarWhereAValueTweenOvershoots) {
  std::vector<float> fills, values;
  FillAmount(bar, 0.2f, 1.0f, 1.0f, [&](float f) { fills.push_back(f); }).setEase(Ease::OutBack);
  Value(bar, 0.2f, 1.0f, 1.0f, [&](float v) { values.push_back(v); }).setEase(Ease::OutBack);
  Frames(20);
  EXPECT_LE(*std::max_element(fills.begin(), fills.end()), 1.0f);
  // Shows that the curve really overshoots; otherwise the fill limit above would prove nothing.
  EXPECT_GT(*std::max_element(values.begin(), values.end()), 1.0f);
  EXPECT_EQ(fills.back(), 1.0f);
}

}  // namespace
}  // namespace hc::tween
