/*
 * Plays a list of steps as a coroutine that keeps its place in current_. Starting, skipping and
 * disabling each raise generation_, and Run and Move compare their own number with it after every
 * point where other code may have run, so an outdated timeline ends without touching the state of
 * a newer one.
 */
#include "engine/cutscene/cut_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"

namespace hc {

void CutScene::OnEnable() {
  if (playOnEnable) Play();
}

void CutScene::OnDisable() {
  playing_ = false;
  ++generation_;
}

void CutScene::Play() {
  if (!isActiveAndEnabled()) {
    log::EngineError("cut-scene on " + gameObject()->path() + " is not active; it was not played");
    return;
  }
  if (playing_) StopSequence(sequence_);
  playing_ = true;
  current_ = 0;
  const std::uint64_t generation = ++generation_;
  sequence_ = StartSequence(Run(generation));
}

void CutScene::Skip() {
  if (!playing_) return;
  StopSequence(sequence_);
  // A step may itself call Play or Skip; the changed number ends this loop and leaves playing_ to
  // that call. current_ moves on before the step runs, so a nested Skip does not repeat it.
  const std::uint64_t generation = ++generation_;
  while (current_ < steps.size() && generation == generation_) Apply(steps[current_++]);
  if (generation == generation_) playing_ = false;
}

void CutScene::Apply(CutSceneStep& step) {
  switch (step.kind) {
    case CutSceneStep::Kind::Wait:
      break;
    case CutSceneStep::Kind::Activate:
      if (step.target) step.target->SetActive(step.value);
      break;
    case CutSceneStep::Kind::Move:
      if (Transform* t = step.target ? step.target->transform() : nullptr) {
        t->setPosition(step.to);
        if (step.rotation) t->setRotation(*step.rotation);
      }
      break;
    case CutSceneStep::Kind::Signal:
      step.signal.Invoke();
      break;
  }
}

Sequence CutScene::Move(CutSceneStep& step, std::uint64_t generation) {
  if (!step.target || step.seconds <= 0) {
    Apply(step);
    co_return;
  }
  const Vec3 fromPosition = step.target->transform()->position();
  const Quat fromRotation = step.target->transform()->rotation();
  float elapsed = 0;
  while (elapsed < step.seconds) {
    co_await NextFrame();
    if (generation != generation_ || !step.target) co_return;
    elapsed += Time::deltaTime();
    // Capped at 1 so the last frame lands exactly on the end: 2 seconds at 0.75 a frame gives
    // 0.375, 0.75, then 1 rather than 1.125.
    const float k = std::min(elapsed / step.seconds, 1.0f);
    Transform* t = step.target->transform();
    t->setPosition(Lerp(fromPosition, step.to, k));
    if (step.rotation) t->setRotation(Slerp(fromRotation, *step.rotation, k));
  }
}

Sequence CutScene::Run(std::uint64_t generation) {
  while (current_ < steps.size()) {
    // The step is copied: a signal may change the list.
    CutSceneStep step = steps[current_];
    switch (step.kind) {
      case CutSceneStep::Kind::Wait:
        if (step.seconds > 0) co_await Wait(step.seconds);
        break;
      case CutSceneStep::Kind::Move:
        co_await Move(step, generation);
        break;
      case CutSceneStep::Kind::Activate:
      case CutSceneStep::Kind::Signal:
        // Counted as done before it runs, so a Skip from the signal starts at the next step. Waits
        // and moves count only once finished, so Skip still puts a half-done move at its end.
        ++current_;
        Apply(step);
        if (generation != generation_) co_return;
        continue;
    }
    if (generation != generation_) co_return;
    ++current_;
  }
  playing_ = false;
}

}  // namespace hc
