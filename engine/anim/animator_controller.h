#pragma once

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/human_bones.h"
#include "engine/anim/state_motion.h"
#include "engine/core/math.h"

namespace hc {

// An animator controller: named parameters, layers of states with their transitions, and the
// rig's bone map. Read once from assets/animators/<name>.json and shared by every animator that
// names it; animators keep their own parameter values and playback.

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  ParameterType type = ParameterType::Float;
  // The starting value; ints and bools are held exactly in a float.
  float defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int to = 0;  // index into the layer's states
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  // Normalised time of the source state; below 1 on a looping state it applies to every loop.
  float exitTime = 1;
  // Seconds, or a fraction of the source state's length when fixedDuration is false.
  float duration = 0;
  bool fixedDuration = true;
  // Normalised time at which the destination starts.
  float offset = 0;
  // For transitions from any state: whether the transition may restart the state it leads to.
  bool canTransitionToSelf = false;
};

// A behaviour attached to a state, by its registered type name, with its configured fields.
struct BehaviourEntry {
  std::string type;
  nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
  std::string name;
  int shortNameHash = 0;
  int fullPathHash = 0;  // of "Layer.State"
  // Seconds at speed 1: the clip's, for a blend tree the mean of its clips' (while it plays, the
  // weighted mean of the moment).
  float length = 1;
  float speed = 1;
  bool loop = false;
  // The clip or blend tree the state plays; none for a state that only keeps time.
  StateMotion motion;
  // Root motion in the object's own space for a state without a motion (a motion's comes from
  // its clips' hips): units and degrees per second.
  Vec3 rootVelocity{0, 0, 0};
  Vec3 rootAngularVelocity{0, 0, 0};
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourEntry> behaviours;
};

using BoneMask = std::array<bool, kHumanBoneCount>;

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  // The bones this layer's pose overrides, by its weight, over the layers below it; all of them
  // unless the layer names a mask. The base layer always poses every bone.
  BoneMask mask = AllBones();
  // Whether the inverse-kinematics pass (OnAnimatorIK) runs for this layer.
  bool ikPass = false;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  int FindState(std::string_view name) const;
  int FindStateByHash(int hash) const;
  static BoneMask AllBones();
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  // Bone -> path of a descendant of the animator's object ("Armature/Hips/Spine/Head").
  std::map<HumanBodyBones, std::string> bones;

  int FindParameter(std::string_view name) const;
  int FindParameterByHash(int hash) const;
  int FindLayer(std::string_view name) const;
};

// The hash animators use for parameter and state names.
int StringToHash(std::string_view text);

}  // namespace hc
