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

 private:
  struct Playback {
    int state = 0;
    float normalizedTime = 0;
    float previousNormalizedTime = 0;
    // Entered during or since the last pass: no update moment in that pass.
    bool fresh = false;
  };

  AnimatorStateInfo Info(const Playback& p) const;
  void Emit(StateEvent::Kind kind, const Playback& p, std::vector<StateEvent>& events) const;
  void Advance(Playback& p, float deltaTime) const;
  RootMotionDelta MotionOf(const Playback& p) const;
  bool ExitTimeReached(const Playback& p, float exitTime) const;
  const AnimatorTransition* FindTransition(const AnimatorParameters& parameters) const;
  void Begin(int state, float seconds, float normalizedOffset, std::vector<StateEvent>& events);
  void FinishTransition(std::vector<StateEvent>& events);

  const AnimatorLayer& layer_;
  int index_;
  bool started_ = false;
  Playback current_;
  Playback next_;
  bool inTransition_ = false;
  float transitionElapsed_ = 0;
  float transitionDuration_ = 0;
};

}  // namespace hc
