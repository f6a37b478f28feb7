#pragma once

#include <vector>

#include "engine/anim/animator_controller.h"

namespace hc {

// One animator's parameter values, by the index of the parameter in its controller.
class AnimatorParameters {
 public:
  // Every parameter back to its controller default.
  void Reset(const AnimatorController& controller);

  float GetFloat(int index) const { return values_[index].f; }
  int GetInt(int index) const { return values_[index].i; }
  // Bools and triggers.
  bool GetBool(int index) const { return values_[index].b; }
  void SetFloat(int index, float v) { values_[index].f = v; }
  void SetInt(int index, int v) { values_[index].i = v; }
  void SetBool(int index, bool v) { values_[index].b = v; }

  bool Holds(const TransitionCondition& condition) const;
  // A transition that fires uses up the triggers its conditions name.
  void ConsumeTriggers(const AnimatorTransition& transition);

 private:
  struct Value {
    ParameterType type = ParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  std::vector<Value> values_;
};

}  // namespace hc
