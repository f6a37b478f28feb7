#pragma once

#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/layer_state_machine.h"

namespace hc {

// Turns the layers' playback into one pose. A layer blends its current state towards the state
// it cross-fades into by the fade's share; its result overrides the layers below it on its mask
// by its weight (the first layer counts fully on every bone). A state without a motion passes
// on the pose beneath it (the bind pose on the first layer), so an empty upper-body state leaves
// the legs' and arms' animation alone.
class PoseEvaluator {
 public:
  void Evaluate(const std::vector<LayerStateMachine>& layers, const std::vector<float>& weights,
                BonePose& pose);

 private:
  // The pose of one playback, or `beneath` for a state without a motion.
  void SampleState(const AnimatorLayer& layer, const LayerPlayback& playback,
                   const BonePose& beneath, BonePose& out);

  BonePose layer_ = BonePose::Bind();
  BonePose next_ = BonePose::Bind();
  BonePose clip_ = BonePose::Bind();
};

}  // namespace hc
