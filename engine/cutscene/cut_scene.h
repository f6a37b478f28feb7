#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/cutscene/cut_scene_step.h"

namespace hc {

// A cut-scene: a timeline of steps (camera moves, activations, waits and signals) run in order
// on game time. It plays when it becomes enabled (playOnEnable) or on Play(), and stops when it
// is disabled. Skip() ends it at once as if it had run to the end: the remaining activations and
// signals run in order and the remaining moves put their objects where they end.
class CutScene : public Component {
 public:
  std::vector<CutSceneStep> steps;
  bool playOnEnable = true;

  bool isPlaying() const { return playing_; }
  // The step running now; steps.size() once finished.
  std::size_t currentStep() const { return current_; }

  // Starts from the first step (again, if it is playing). Reported and ignored while disabled.
  void Play();
  void Skip();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence Run(std::uint64_t generation);
  Sequence Move(CutSceneStep& step, std::uint64_t generation);
  // Runs the instant part of a step: an activation, a signal, or a move's end placement.
  void Apply(CutSceneStep& step);

  bool playing_ = false;
  std::size_t current_ = 0;
  std::uint64_t sequence_ = 0;
  // Counts plays, so that a timeline a step restarted or skipped stops where it stands.
  std::uint64_t generation_ = 0;
};

}  // namespace hc
