#pragma once

namespace hc::tween {

// The easing curves a tween can follow: Linear and the usual in, out and in-out families.
// clang-format off
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Eased progress for a linear progress t. t is clamped to 0..1 and the ends are exact (0 gives 0,
// 1 gives 1); back and elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

}  // namespace hc::tween
