/*
 * Builds the final pose from the bottom layer up. Each contributing layer is sampled into scratch
 * poses, mixed with its fade target and then blended over the result so far, which also serves as
 * the pose beneath it.
 */
#include "engine/anim/pose_evaluator.h"

namespace hc {

void PoseEvaluator::SampleState(const AnimatorLayer& layer, const LayerPlayback& playback,
                                const BonePose& beneath, BonePose& out) {
  const AnimatorState& state = layer.states[playback.state];
  if (state.motion.empty()) {
    out = beneath;
    return;
  }
  static const BoneMask kAll = AnimatorLayer::AllBones();
  static const BonePose kBind = BonePose::Bind();
  // A running weighted mean: each motion takes its share of the weight gathered so far.
  float gathered = 0;
  for (std::size_t i = 0; i < state.motion.motions.size() && i < playback.weights.size(); ++i) {
    float w = playback.weights[i];
    if (w <= 0) continue;
    const AnimationClip* clip = state.motion.motions[i].clip.get();
    // A motion without a clip still takes its share, as the bind pose.
    const BonePose* sampled = &kBind;
    if (clip) {
      clip->Sample(clip->TimeAt(playback.normalizedTime, state.loop), clip_);
      sampled = &clip_;
    }
    gathered += w;
    // The first counted motion overwrites whatever an earlier call left in out.
    if (gathered == w) {
      out = *sampled;
    } else {
      // Weights 0.5, 0.3 and 0.2 blend by 0.3/0.8 = 0.375 and then 0.2/1 = 0.2, which leaves each
      // motion its own share.
      out.BlendTowards(*sampled, w / gathered, kAll);
    }
  }
  if (gathered == 0) out = kBind;
}

void PoseEvaluator::Evaluate(const std::vector<LayerStateMachine>& layers,
                             const std::vector<float>& weights, BonePose& pose) {
  static const BoneMask kAll = AnimatorLayer::AllBones();
  pose = BonePose::Bind();
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const LayerStateMachine& machine = layers[l];
    // The first entry of weights is ignored.
    float weight = l == 0 ? 1.0f : weights[l];
    if (weight <= 0) continue;
    SampleState(machine.layer(), machine.current(), pose, layer_);
    if (const LayerPlayback* next = machine.next()) {
      SampleState(machine.layer(), *next, pose, next_);
      layer_.BlendTowards(next_, machine.fadeWeight(), kAll);
    }
    pose.BlendTowards(layer_, weight, l == 0 ? kAll : machine.layer().mask);
  }
}

}  // namespace hc
