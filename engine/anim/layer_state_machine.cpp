/*
 * Plays one layer. Step advances the current state and, during a cross-fade, the next one, mixes
 * their root motion by the fade's share, then either completes the fade or looks for a transition
 * to begin. Play and CrossFade change state from outside through the same Begin and
 * FinishTransition. Events are appended to the caller's list, not run here. The spans in played_
 * point at the playback members themselves, so they are redirected whenever a state change moves a
 * playback.
 */
#include "engine/anim/layer_state_machine.h"

#include <algorithm>
#include <cmath>

namespace hc {

// The layer is kept by reference and must outlive the machine. Enter for the default state waits
// until the first Step.
LayerStateMachine::LayerStateMachine(const AnimatorLayer& layer, int index)
    : layer_(layer), index_(index) {
  current_.state = layer.defaultState;
  current_.length = layer.states[current_.state].length;
}

// Begin turns a duration of zero or less into an immediate switch, so a running fade never divides
// by zero here.
float LayerStateMachine::fadeWeight() const {
  return inTransition_ ? std::min(transitionElapsed_ / transitionDuration_, 1.0f) : 0.0f;
}

AnimatorStateInfo LayerStateMachine::Info(const Playback& p) const {
  const AnimatorState& s = layer_.states[p.state];
  AnimatorStateInfo info;
  info.name = s.name;
  info.layerName = layer_.name;
  info.shortNameHash = s.shortNameHash;
  info.fullPathHash = s.fullPathHash;
  info.normalizedTime = static_cast<float>(p.normalizedTime);
  info.length = p.length;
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

// The order matters: the weights decide the blended length, and the length scales the time step.
// At speed 1, 0.5 s in a 2 s state adds 0.25.
void LayerStateMachine::Advance(Playback& p, float deltaTime,
                                const AnimatorParameters& parameters) const {
  const AnimatorState& s = layer_.states[p.state];
  if (!s.motion.empty()) {
    s.motion.Weights(parameters, p.weights);
    p.length = s.motion.Length(p.weights);
  }
  p.previousNormalizedTime = p.normalizedTime;
  p.normalizedTime += static_cast<double>(deltaTime) * s.speed / p.length;
}

// Reads the span and weights that Advance has just written, so it must follow it. Clips add their
// travel by weight and give no rotation; a state without motions uses its constant velocities.
RootMotionDelta LayerStateMachine::MotionOf(const Playback& p) const {
  const AnimatorState& s = layer_.states[p.state];
  double from = p.previousNormalizedTime;
  double to = p.normalizedTime;
  if (!s.motion.empty()) {
    RootMotionDelta motion;
    for (std::size_t i = 0; i < s.motion.motions.size() && i < p.weights.size(); ++i)
      if (const AnimationClip* clip = s.motion.motions[i].clip.get(); clip && p.weights[i] > 0)
        motion.translation += clip->RootTravel(from, to, s.loop) * p.weights[i];
    return motion;
  }
  // A state that does not loop holds its last pose once played through: no more motion.
  if (!s.loop) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
  }
  // The span already includes the state's speed. A 2 s state going from 0.9 to 1.2 moves for 0.6 s
  // when it loops, but for 0.2 s when it does not, as the end is clamped to 1.
  float seconds = static_cast<float>((to - from) * s.length);
  return {s.rootVelocity * seconds, s.rootAngularVelocity * seconds};
}

bool LayerStateMachine::ExitTimeReached(const Playback& p, float exitTime) const {
  if (layer_.states[p.state].loop && exitTime < 1) {
    // Every loop passes the exit time once; a long pass may jump over it.
    double fraction = p.normalizedTime - std::floor(p.normalizedTime);
    // Past the exit time, the rest of the loop still counts, so a condition met late can fire. The
    // floors catch a jump: with exit time 0.9, a step from 0.8 to 1.1 has fraction 0.1, but the
    // floor rises from -1 to 0.
    return fraction >= exitTime || std::floor(p.normalizedTime - exitTime) >
                                       std::floor(p.previousNormalizedTime - exitTime);
  }
  // Exit times of 1 or more count total playthroughs: 2.5 on a looping state means after two and a
  // half loops.
  return p.normalizedTime >= exitTime;
}

// The first ready transition in list order wins, with any-state ones tried before the state's own.
// An empty condition list counts as met, so an exit time alone can fire a transition.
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
  Playback p;
  p.state = state;
  // Equal times make the first step's span begin exactly at the offset.
  p.normalizedTime = p.previousNormalizedTime = normalizedOffset;
  p.fresh = true;
  p.length = layer_.states[state].length;
  if (seconds <= 0) {
    // Exit must be emitted and the playback saved while current_ still holds the old state. In a
    // timed fade, Exit waits for FinishTransition instead.
    Emit(StateEvent::Kind::Exit, current_, events);
    Leave();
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

// Without the redirect, spans from the last Step would describe the state that replaces current_.
void LayerStateMachine::Leave() {
  left_ = current_;
  for (PlayedSpan& span : played_)
    if (span.playback == &current_) span.playback = &left_;
}

void LayerStateMachine::FinishTransition(std::vector<StateEvent>& events) {
  Emit(StateEvent::Kind::Exit, current_, events);
  Leave();
  current_ = next_;
  // This has to come after Leave, which would otherwise send the incoming state's spans to left_
  // as well.
  for (PlayedSpan& span : played_)
    if (span.playback == &next_) span.playback = &current_;
  inTransition_ = false;
}

RootMotionDelta LayerStateMachine::Step(float deltaTime, AnimatorParameters& parameters,
                                        std::vector<StateEvent>& events) {
  if (!started_) {
    started_ = true;
    current_.fresh = true;
    Emit(StateEvent::Kind::Enter, current_, events);
  }
  played_.clear();
  // The span copies the entered flag before it is cleared below.
  played_.push_back({&current_, current_.entered});
  Advance(current_, deltaTime, parameters);
  current_.entered = false;
  RootMotionDelta motion = MotionOf(current_);
  if (inTransition_) {
    played_.push_back({&next_, next_.entered});
    Advance(next_, deltaTime, parameters);
    next_.entered = false;
    transitionElapsed_ += deltaTime;
    float w = std::min(transitionElapsed_ / transitionDuration_, 1.0f);
    RootMotionDelta into = MotionOf(next_);
    motion.translation = Lerp(motion.translation, into.translation, w);
    motion.rotationDegrees = Lerp(motion.rotationDegrees, into.rotationDegrees, w);
    // Motion is mixed before this, since finishing overwrites current_. Transitions are searched
    // only outside a fade, so triggers set during one stay set until a later step.
    if (transitionElapsed_ >= transitionDuration_) FinishTransition(events);
  } else if (const AnimatorTransition* t = FindTransition(parameters)) {
    parameters.ConsumeTriggers(*t);
    // A relative duration is a share of the outgoing state's length: 0.25 of 2 s gives 0.5 s.
    float seconds = t->fixedDuration ? t->duration : t->duration * currentState().length;
    Begin(t->to, seconds, t->offset, events);
  }
  for (Playback* p : {&current_, inTransition_ ? &next_ : nullptr}) {
    if (!p) continue;
    // A state entered in this step has not advanced yet; its pose needs its weights now.
    const StateMotion& motion = layer_.states[p->state].motion;
    if (!motion.empty() && p->weights.empty()) {
      motion.Weights(parameters, p->weights);
      p->length = motion.Length(p->weights);
    }
    // A fresh state has had its Enter, so its first Update comes one step later.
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
  // Before the first Step the state is only put in place, without events; that Step then emits its
  // Enter.
  if (!started_) {
    if (!keep || state != current_.state) {
      current_ = Playback();
      current_.state = state;
      current_.normalizedTime = current_.previousNormalizedTime = start;
      current_.length = layer_.states[state].length;
    }
    return;
  }
  if (inTransition_) {
    // Keeping the time of the state being faded into means completing the fade now, not restarting
    // it.
    if (keep && state == next_.state) {
      FinishTransition(events);
      return;
    }
    // The abandoned destination already had its Enter, so it gets a matching Exit.
    Emit(StateEvent::Kind::Exit, next_, events);
    inTransition_ = false;
  }
  if (state == current_.state) {
    if (!keep) {
      current_.normalizedTime = current_.previousNormalizedTime = start;
      // A restart emits neither Exit nor Enter, but the next span includes its start time again.
      current_.entered = true;
    }
    return;
  }
  Begin(state, 0, start, events);
}

void LayerStateMachine::CrossFade(int state, float seconds, float normalizedOffset,
                                  std::vector<StateEvent>& events) {
  // Nothing has played yet to fade from, so the duration is ignored.
  if (!started_) {
    Play(state, normalizedOffset, events);
    return;
  }
  // The interrupted fade's destination becomes the state that the new fade starts from.
  if (inTransition_) FinishTransition(events);
  Begin(state, seconds, normalizedOffset, events);
}

}  // namespace hc
