/*
 * Implements a handle that refers to its tween's record weakly, so holding one does not keep the
 * tween alive. Each setter locks the record, writes one setting if it still exists, and returns
 * the handle for chaining.
 */
#include "kits/tween/tween.h"

#include <algorithm>

namespace hc::tween {

// The record must not be null, as its id is read here. The copy lets id() answer after the record
// is gone.
Tween::Tween(const std::shared_ptr<TweenRecord>& record) : record_(record), id_(record->id) {}

bool Tween::running() const {
  auto r = record_.lock();
  return r && !r->over && r->TargetAlive();
}

Tween& Tween::setEase(Ease ease) {
  if (auto r = record_.lock()) r->ease = ease;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  if (auto r = record_.lock()) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
  if (auto r = record_.lock()) r->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::setOnUpdate(std::function<void(float)> onUpdate) {
  if (auto r = record_.lock()) r->onUpdate = std::move(onUpdate);
  return *this;
}

Tween& Tween::setOnComplete(std::function<void()> onComplete) {
  if (auto r = record_.lock()) r->onComplete = std::move(onComplete);
  return *this;
}

Tween& Tween::setLoopCount(int count) {
  if (auto r = record_.lock()) {
    r->loops = count;
    // Both loop setters write the same two fields, so the last one called wins.
    r->pingPong = false;
  }
  return *this;
}

Tween& Tween::setLoopPingPong(int roundTrips) {
  if (auto r = record_.lock()) {
    r->loops = roundTrips;
    r->pingPong = true;
  }
  return *this;
}

void Tween::Cancel() {
  // Only raises the flag: running() is false at once, while the record itself stays with its
  // owner.
  if (auto r = record_.lock()) r->over = true;
}

}  // namespace hc::tween
