/*
 * Builds tween records and hands them to the runner, which does all the stepping. Each maker
 * stores its work in the record as a closure that `apply` or `onComplete` runs later. Makers reach
 * the runner through Get, while cancels and queries use Find and do nothing, or answer false, when
 * there is no runner.
 */
#include "kits/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/random.h"
#include "kits/tween/tween_runner.h"
#include "kits/tween/typed_text.h"

namespace hc::tween {

namespace {

TweenRecord Record(Object* target, float seconds) {
  TweenRecord r;
  r.target = target;
  r.duration = std::max(0.0f, seconds);
  return r;
}

// The ends are returned as given because the formula can round: in floats, going from 1e8 to 1 it
// gives 0 at full progress.
float LerpExact(float from, float to, float eased) {
  if (eased == 0) return from;
  if (eased == 1) return to;
  return from + (to - from) * eased;
}

// Needs Range to leave out its upper bound, since the character after '9' is no digit.
char RollDigit() { return static_cast<char>('0' + Random::Range(0, 10)); }

}  // namespace

Tween DelayedCall(Object* target, float seconds, std::function<void()> call) {
  TweenRecord r = Record(target, seconds);
  // With no `apply` set, the duration serves purely as the wait, and cancelling the tween drops
  // the call.
  r.onComplete = std::move(call);
  return TweenRunner::Get().Add(std::move(r));
}

Tween Value(Object* target, float from, float to, float seconds, FloatSetter setter) {
  TweenRecord r = Record(target, seconds);
  r.apply = [from, to, setter = std::move(setter)](float eased) {
    setter(LerpExact(from, to, eased));
  };
  return TweenRunner::Get().Add(std::move(r));
}

Tween FillAmount(Object* target, float from, float to, float seconds, FloatSetter setter) {
  // Clamps each written value rather than the ends, so an ease that leaves 0..1 is caught too.
  return Value(target, from, to, seconds,
               [setter = std::move(setter)](float fill) { setter(std::clamp(fill, 0.0f, 1.0f)); });
}

Tween Text(Object* target, std::string to, float seconds, TextSetter setter, TextOptions options) {
  TweenRecord r = Record(target, seconds);
  // Split once and shared, so copies of the closure do not copy the text.
  auto typed = std::make_shared<const TypedText>(std::move(to), options.richText);
  r.apply = [typed, setter = std::move(setter), scramble = options.scramble](float eased) {
    const int count = typed->visibleCount();
    // Half way through 5 characters, floor(2.5) settles 2. The clamp covers eased values below 0.
    const int settled =
        eased >= 1 ? count : std::clamp(static_cast<int>(std::floor(eased * count)), 0, count);
    setter(scramble ? typed->Scrambled(settled, RollDigit) : typed->Prefix(settled));
  };
  return TweenRunner::Get().Add(std::move(r));
}

void Cancel(std::uint64_t id) {
  if (TweenRunner* runner = TweenRunner::Find()) runner->Cancel(id);
}

void CancelAll(const Object* target) {
  TweenRunner* runner = TweenRunner::Find();
  if (runner && target) runner->CancelAll(*target);
}

bool IsTweening(std::uint64_t id) {
  TweenRunner* runner = TweenRunner::Find();
  return runner && runner->IsTweening(id);
}

bool IsTweening(const Object* target) {
  TweenRunner* runner = TweenRunner::Find();
  return runner && target && runner->IsTweening(*target);
}

}  // namespace hc::tween
