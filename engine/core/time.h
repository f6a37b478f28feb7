#pragma once

#include <cstdint>

namespace hc {

// The engine's clocks. Game time runs at timeScale; the unscaled clocks follow real frame time.
// Inside FixedUpdate, deltaTime() reads the fixed step, as game code expects.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float fixedTime();
  static float fixedDeltaTime();
  static float timeScale();
  static float realtimeSinceStartup();
  static std::int64_t frameCount();
  static void setTimeScale(float scale);
  static void setFixedDeltaTime(float step);
};

// What the engine advances; Time's static reads come from the current engine's clock.
struct Clock {
  static constexpr float kDefaultFixedStep = 0.02f;
  static constexpr float kMaximumDeltaTime = 0.3333f;

  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float fixedDeltaTime = kDefaultFixedStep;
  float timeScale = 1;
  double accumulator = 0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;

  // Advances the frame clocks by a real frame time and feeds the fixed-step accumulator.
  void BeginFrame(float realDeltaTime);
};

}  // namespace hc
