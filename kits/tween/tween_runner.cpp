/*
 * Holds the running tweens in a list and moves each one forward once per frame. BeforeUpdate
 * passes every record that is due to Step, which adds frame time to its clock, asks ProgressAt for
 * the eased value and hands that to the record's callbacks. Cancelling, completing, throwing and
 * losing the target only set `over`; the record leaves the list in the sweep that closes
 * BeforeUpdate.
 */
#include "kits/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace hc::tween {

namespace {

// Summed float frame times miss a duration by rounding: this much of a pass short counts as
// reached, so a 1-second tween at 60 frames per second ends on its 60th frame.
constexpr double kReachTolerance = 1e-6;

struct Progress {
  float eased;
  bool finished;
};

// With a duration of 2 and 3 loops, 4.5 active seconds are 2.25 passes, so 0.25 is eased. For a
// ping-pong tween one loop is two passes: 3.5 seconds are 1.75 passes, and the odd whole part
// mirrors 0.75 into 0.25.
Progress ProgressAt(const TweenRecord& t, double active) {
  const float end = t.pingPong ? 0.0f : 1.0f;
  if (t.duration <= 0) return {end, true};
  const double passes = active / t.duration;
  const bool forever = t.loops <= 0;
  const double total = t.pingPong ? 2.0 * t.loops : t.loops;
  if (!forever && passes + kReachTolerance >= total) return {end, true};
  const double whole = std::floor(passes);
  double linear = passes - whole;
  if (t.pingPong && std::fmod(whole, 2.0) == 1.0) linear = 1.0 - linear;
  return {Evaluate(t.ease, static_cast<float>(linear)), false};
}

// A tween with no target, or whose target is gone, matches nothing. Asking for a component does
// not find tweens on its game object.
bool Targets(const TweenRecord& t, const Object& target) {
  const Object* own = t.target.get();
  if (!own) return false;
  if (own == &target) return true;
  const auto* object = dynamic_cast<const GameObject*>(&target);
  const auto* component = dynamic_cast<const Component*>(own);
  return object && component && component->gameObject() == object;
}

std::string Describe(const TweenRecord& t) {
  std::string where = "tween " + std::to_string(t.id);
  if (const Object* target = t.target.get()) where += " on \"" + target->name() + "\"";
  return where;
}

}  // namespace

TweenRunner& TweenRunner::Get() { return CurrentService<TweenRunner>(); }

TweenRunner* TweenRunner::Find() { return FindService<TweenRunner>(); }

Tween TweenRunner::Add(TweenRecord record) {
  auto r = std::make_shared<TweenRecord>(std::move(record));
  // Counting starts at 1, so the record's default id of 0 names no added tween.
  r->id = ++lastId_;
  r->bornFrame = Time::frameCount();
  tweens_.push_back(r);
  return Tween(r);
}

void TweenRunner::Cancel(std::uint64_t id) {
  // Only marked: a callback may get here while BeforeUpdate walks the list by index, and erasing
  // would shift the entries under it.
  for (auto& t : tweens_)
    if (t->id == id) t->over = true;
}

void TweenRunner::CancelAll(const Object& target) {
  for (auto& t : tweens_)
    if (Targets(*t, target)) t->over = true;
}

bool TweenRunner::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->over && Targets(*t, target); });
}

bool TweenRunner::IsTweening(std::uint64_t id) const {
  // A record whose target has died stays listed until its next step, so `over` alone is not
  // enough.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return t->id == id && !t->over && t->TargetAlive(); });
}

std::size_t TweenRunner::liveCount() const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->over && t->TargetAlive(); }));
}

void TweenRunner::BeforeUpdate() {
  const std::int64_t frame = Time::frameCount();
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // By index: callbacks may start tweens, which are appended and wait for the next frame.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // Holds the record itself: a callback that adds a tween can reallocate the vector, which would
    // leave a reference into it dangling.
    std::shared_ptr<TweenRecord> t = tweens_[i];
    if (t->over || t->bornFrame == frame) continue;
    try {
      Step(*t, t->ignoreTimeScale ? unscaled : scaled);
    } catch (const std::exception& e) {
      t->over = true;
      log::EngineError(Describe(*t) + ": a callback threw (" + e.what() +
                       "); that tween is dropped, the others run on");
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->over; });
}

void TweenRunner::Step(TweenRecord& t, float deltaTime) {
  if (!t.TargetAlive()) {
    t.over = true;
    return;
  }
  t.clock += deltaTime;
  // Overshoot of the delay counts towards the first pass: a delay of 0.5 and a clock of 0.52 give
  // 0.02.
  const double active = t.clock - t.delay;
  if (active < 0) return;
  if (!t.begun) {
    t.begun = true;
    if (t.begin) t.begin();
  }
  const Progress p = ProgressAt(t, active);
  // Each callback may cancel the tween or destroy its target: check before the next one.
  auto live = [&t] { return !t.over && t.TargetAlive(); };
  if (t.apply && live()) t.apply(p.eased);
  if (t.onUpdate && live()) t.onUpdate(p.eased);
  if (!p.finished || !live()) return;
  // Set before the callback, so code inside onComplete already sees this tween as ended.
  t.over = true;
  if (t.onComplete) t.onComplete();
}

}  // namespace hc::tween
