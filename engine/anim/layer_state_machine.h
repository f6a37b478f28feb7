#pragma once

#include <limits>
#include <vector>


#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameters.h"
#include "engine/anim/animator_state_info.h"
#include "engine/core/math.h"

namespace hc {

// A moment for a state's behaviours, with the state as it stood then.
struct StateEvent {
  enum class Kind { Enter, Update, Exit };
  Kind kind = Kind::Enter;
  int layer = 0;
  int state = 0;
  AnimatorStateInfo info;
};

// The root motion of one pass, in the object's own space.
struct RootMotionDelta {
  Vec3 translation{0, 0, 0};
  Vec3 rotationDegrees{0, 0, 0};
};

// One state's playback: normalised time (double, so that a long-looping state or a paused game's
// tiny steps keep their precision) and the blend-tree weights of its last step.
struct LayerPlayback {
  int state = 0;
  double normalizedTime = 0;
  double previousNormalizedTime = 0;
  // Entered during or since the last pass: no update moment in that pass.
  bool fresh = false;
  // Started or restarted since its last step: that step's span includes its start time.
  bool entered = true;
  float length = 1;  // seconds at speed 1 in the last step
  std::vector<float> weights;
};

// What one playback passed through in a step: from previousNormalizedTime (included when
// fromStart) to normalizedTime.
struct PlayedSpan {
  const LayerPlayback* playback = nullptr;
  bool fromStart = false;
};

// Playback of one layer of a controller: the current state, an optional cross-fade into the
// next one, and the transitions between them. Emits the enter, update and exit moments it
// passes through for states that have behaviours; the caller runs them.
class LayerStateMachine {
 public:
  // Play keeps the time of a state that is already playing when given this.
  static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();

  LayerStateMachine(const AnimatorLayer& layer, int index);

  // One pass: the playing states advance by deltaTime (scaled already by the animator's speed)
  // times their own speed, a finished cross-fade hands over, then at most one transition starts.
  // Returns the layer's root motion for the pass.
  RootMotionDelta Step(float deltaTime, AnimatorParameters& parameters,
                       std::vector<StateEvent>& events);

  // Switches to `state` at once; the cross-fade in progress, if any, ends.
  void Play(int state, float normalizedTime, std::vector<StateEvent>& events);
  // Starts a cross-fade into `state` lasting `seconds`; one in progress completes first.
  void CrossFade(int state, float seconds, float normalizedOffset, std::vector<StateEvent>& events);

  AnimatorStateInfo CurrentInfo() const { return Info(current_); }
  // The state being faded into; an empty record outside a cross-fade.
  AnimatorStateInfo NextInfo() const;
  bool inTransition() const { return inTransition_; }
  AnimatorTransitionInfo TransitionInfo() const;
  const AnimatorState& currentState() const { return layer_.states[current_.state]; }
  const AnimatorLayer& layer() const { return layer_; }

  // The pose sources: the current state, and during a cross-fade the next one with the share
  // it has reached (0..1).
  const LayerPlayback& current() const { return current_; }
  const LayerPlayback* next() const { return inTransition_ ? &next_ : nullptr; }
  float fadeWeight() const;
  // The spans the last Step played, a state that a cross-fade finished leaving included (it
  // stays readable until the next Step).
  const std::vector<PlayedSpan>& played() const { return played_; }

 private:
  using Playback = LayerPlayback;

  AnimatorStateInfo Info(const Playback& p) const;
  void Emit(StateEvent::Kind kind, const Playback& p, std::vector<StateEvent>& events) const;
  void Advance(Playback& p, float deltaTime, const AnimatorParameters& parameters) const;
  RootMotionDelta MotionOf(const Playback& p) const;
  bool ExitTimeReached(const Playback& p, float exitTime) const;
  const AnimatorTransition* FindTransition(const AnimatorParameters& parameters) const;
  void Begin(int state, float seconds, float normalizedOffset, std::vector<StateEvent>& events);
  void FinishTransition(std::vector<StateEvent>& events);
  // Keeps the current state's playback in left_ before it is replaced.
  void Leave();

  const AnimatorLayer& layer_;
  int index_;
  bool started_ = false;
  Playback current_;
  Playback next_;
  // The state a cross-fade left in the last Step, kept for played_.
  Playback left_;
  std::vector<PlayedSpan> played_;
  bool inTransition_ = false;
  float transitionElapsed_ = 0;
  float transitionDuration_ = 0;
};

}  // namespace hc
