#include "engine/anim/layer_state_machine.h"

#include <algorithm>
#include <cmath>

namespace hc {

LayerStateMachine::LayerStateMachine(const AnimatorLayer& layer, int index)
    : layer_(layer), index_(index) {
  current_.state = layer.defaultState;
}

AnimatorStateInfo LayerStateMachine::Info(const Playback& p) const {
  const AnimatorState& s = layer_.states[p.state];
  AnimatorStateInfo info;
  info.name = s.name;
  info.layerName = layer_.name;
  info.shortNameHash = s.shortNameHash;
  info.fullPathHash = s.fullPathHash;
  info.normalizedTime = p.normalizedTime;
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo LayerStateMachine::NextInfo() const {
  return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

AnimatorTransitionInfo LayerStateMachine::TransitionInfo() const {
  if (!inTransition_) return {};
  return {std::min(transitionElapsed_ / transitionDuration_, 1.0f), transitionDuration_};
}

void LayerStateMachine::Emit(StateEvent::Kind kind, const Playback& p,
                             std::vector<StateEvent>& events) const {
  // Only behaviours listen; most states have none.
  if (layer_.states[p.state].behaviours.empty()) return;
  events.push_back({kind, index_, p.state, Info(p)});
}

void LayerStateMachine::Advance(Playback& p, float deltaTime) const {
  const AnimatorState& s = layer_.states[p.state];
  p.previousNormalizedTime = p.normalizedTime;
  p.normalizedTime += deltaTime * s.speed / s.length;
}

RootMotionDelta LayerStateMachine::MotionOf(const Playback& p) const {
  const AnimatorState& s = layer_.states[p.state];
  float from = p.previousNormalizedTime;
  float to = p.normalizedTime;
  // A clip that does not loop holds its last pose once played through: no more motion.
  if (!s.loop) {
    from = std::clamp(from, 0.0f, 1.0f);
    to = std::clamp(to, 0.0f, 1.0f);
  }
  float seconds = (to - from) * s.length;
  return {s.rootVelocity * seconds, s.rootAngularVelocity * seconds};
}

bool LayerStateMachine::ExitTimeReached(const Playback& p, float exitTime) const {
  if (layer_.states[p.state].loop && exitTime < 1) {
    // Every loop passes the exit time once; a long pass may jump over it.
    float fraction = p.normalizedTime - std::floor(p.normalizedTime);
    return fraction >= exitTime || std::floor(p.normalizedTime - exitTime) >
                                       std::floor(p.previousNormalizedTime - exitTime);
  }
  return p.normalizedTime >= exitTime;
}

const AnimatorTransition* LayerStateMachine::FindTransition(
    const AnimatorParameters& parameters) const {
  auto ready = [&](const AnimatorTransition& t) {
    if (t.hasExitTime && !ExitTimeReached(current_, t.exitTime)) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const TransitionCondition& c) { return parameters.Holds(c); });
  };
  for (const AnimatorTransition& t : layer_.anyStateTransitions) {
    if (t.to == current_.state && !t.canTransitionToSelf) continue;
    if (ready(t)) return &t;
  }
  for (const AnimatorTransition& t : layer_.states[current_.state].transitions)
    if (ready(t)) return &t;
  return nullptr;
}

void LayerStateMachine::Begin(int state, float seconds, float normalizedOffset,
                              std::vector<StateEvent>& events) {
  Playback p{state, normalizedOffset, normalizedOffset, true};
  if (seconds <= 0) {
    Emit(StateEvent::Kind::Exit, current_, events);
    current_ = p;
    Emit(StateEvent::Kind::Enter, current_, events);
    return;
  }
  next_ = p;
  inTransition_ = true;
  transitionElapsed_ = 0;
  transitionDuration_ = seconds;
  Emit(StateEvent::Kind::Enter, next_, events);
}

void LayerStateMachine::FinishTransition(std::vector<StateEvent>& events) {
  Emit(StateEvent::Kind::Exit, current_, events);
  current_ = next_;
  inTransition_ = false;
}

RootMotionDelta LayerStateMachine::Step(float deltaTime, AnimatorParameters& parameters,
                                        std::vector<StateEvent>& events) {
  if (!started_) {
    started_ = true;
    current_.fresh = true;
    Emit(StateEvent::Kind::Enter, current_, events);
  }
  Advance(current_, deltaTime);
  RootMotionDelta motion = MotionOf(current_);
  if (inTransition_) {
    Advance(next_, deltaTime);
    transitionElapsed_ += deltaTime;
    float w = std::min(transitionElapsed_ / transitionDuration_, 1.0f);
    RootMotionDelta into = MotionOf(next_);
    motion.translation = Lerp(motion.translation, into.translation, w);
    motion.rotationDegrees = Lerp(motion.rotationDegrees, into.rotationDegrees, w);
    if (transitionElapsed_ >= transitionDuration_) FinishTransition(events);
  } else if (const AnimatorTransition* t = FindTransition(parameters)) {
    parameters.ConsumeTriggers(*t);
    float seconds = t->fixedDuration ? t->duration : t->duration * currentState().length;
    Begin(t->to, seconds, t->offset, events);
  }
  for (Playback* p : {&current_, inTransition_ ? &next_ : nullptr}) {
    if (!p) continue;
    if (p->fresh) {
      p->fresh = false;
    } else {
      Emit(StateEvent::Kind::Update, *p, events);
    }
  }
  return motion;
}

void LayerStateMachine::Play(int state, float normalizedTime, std::vector<StateEvent>& events) {
  bool keep = std::isnan(normalizedTime);
  float start = keep ? 0 : normalizedTime;
  if (!started_) {
    if (!keep || state != current_.state) current_ = {state, start, start, false};
    return;
  }
  if (inTransition_) {
    if (keep && state == next_.state) {
      FinishTransition(events);
      return;
    }
    Emit(StateEvent::Kind::Exit, next_, events);
    inTransition_ = false;
  }
  if (state == current_.state) {
    if (!keep) current_.normalizedTime = current_.previousNormalizedTime = start;
    return;
  }
  Begin(state, 0, start, events);
}

void LayerStateMachine::CrossFade(int state, float seconds, float normalizedOffset,
                                  std::vector<StateEvent>& events) {
  if (!started_) {
    Play(state, normalizedOffset, events);
    return;
  }
  if (inTransition_) FinishTransition(events);
  Begin(state, seconds, normalizedOffset, events);
}

}  // namespace hc
