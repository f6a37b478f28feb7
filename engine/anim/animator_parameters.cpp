/*
 * Holds one animator's values in controller order, tests transition conditions against them and
 * clears the triggers a fired transition names. Conditions index the list directly, so Reset has
 * to run with the same controller before anything else.
 */
#include "engine/anim/animator_parameters.h"

namespace hc {

void AnimatorParameters::Reset(const AnimatorController& controller) {
  values_.clear();
  for (const AnimatorParameter& p : controller.parameters) {
    // The default is stored in every form, so 2.5 reads back as 2.5, as 2 and as true.
    Value v;
    v.type = p.type;
    v.f = p.defaultValue;
    v.i = static_cast<int>(p.defaultValue);
    v.b = p.defaultValue != 0;
    values_.push_back(v);
  }
}

bool AnimatorParameters::Holds(const TransitionCondition& c) const {
  const Value& v = values_[c.parameter];
  float number = v.type == ParameterType::Float ? v.f : static_cast<float>(v.i);
  switch (c.mode) {
    case ConditionMode::If:
      return v.b;
    case ConditionMode::IfNot:
      return !v.b;
    case ConditionMode::Greater:
      return number > c.threshold;
    case ConditionMode::Less:
      return number < c.threshold;
    case ConditionMode::Equals:
      // The cast drops the fraction, so a threshold of 2.9 tests for 2.
      return v.i == static_cast<int>(c.threshold);
    case ConditionMode::NotEqual:
      return v.i != static_cast<int>(c.threshold);
  }
  return false;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const TransitionCondition& c : transition.conditions)
    if (values_[c.parameter].type == ParameterType::Trigger) values_[c.parameter].b = false;
}

}  // namespace hc
