/*
 * BeginFrame advances the clocks, and the static reads come from the current engine's clock. Real
 * time takes the whole frame, the unscaled clock a capped one, and game time the capped one times
 * the scale. Within a fixed step, time() and deltaTime() switch to the fixed values.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace hc {

void Clock::BeginFrame(float realDeltaTime) {
  realDeltaTime = std::max(0.0f, realDeltaTime);
  realtime += realDeltaTime;
  unscaledDeltaTime = std::min(realDeltaTime, kMaximumDeltaTime);
  unscaledTime += unscaledDeltaTime;
  deltaTime = unscaledDeltaTime * timeScale;
  time += deltaTime;
  smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
  // Capped again after scaling: a 0.3 s frame at scale 2 moves game time by 0.6 but adds only
  // 0.3333 here.
  accumulator += std::min(deltaTime, kMaximumDeltaTime);
  ++frameCount;
}

namespace {
Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return C().smoothDeltaTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::timeScale() { return C().timeScale; }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtime); }
std::int64_t Time::frameCount() { return C().frameCount; }
void Time::setTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
void Time::setFixedDeltaTime(float step) { C().fixedDeltaTime = std::max(0.0001f, step); }

}  // namespace hc
