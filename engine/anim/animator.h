#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_ik.h"
#include "engine/anim/animator_parameters.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/layer_state_machine.h"
#include "engine/anim/pose_evaluator.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hc {

class Transform;

// Plays an animator controller on its object: parameter values, the state of every layer,
// cross-fades, the pose of the bones, animation events, root motion, inverse-kinematics goals
// and the controller's state behaviours. The animation system advances it once per frame after
// LateUpdate (see AnimatorSystem).
//
// Bones: the controller's bone map names bone objects under this object (see Skeleton); every
// pass poses them from the layers' clips (PoseEvaluator) and then moves them by IK. A body
// without renderers animates the same.
//
// Animation events: each event of a playing clip (the leading clip of a blend tree, both states
// of a cross-fade, layers of weight above 0) calls the operation it names, with its argument, on
// every component of this object that has one, once each time play passes its time: over a
// loop's end, in a long frame, in tiny paused steps alike. They run after the bones are posed.
//
// Calls take effect at once: after Play or CrossFade the state info reads the new state; the
// behaviours' enter and exit moments they cause run in the next pass. Disabling the animator
// keeps its states and parameters.
//
// Layer weights blend the layers' poses (see PoseEvaluator); every layer keeps time whatever its
// weight.
//
// Root motion: the base layer's root motion (its clips' hips travel, or a motionless state's
// velocities), blended across a cross-fade, gives deltaPosition and deltaRotation every pass.
// With applyRootMotion on they move the object: an enabled AnimatorMoveListener on the object
// takes them (OnAnimatorMove), else the animator moves the transform itself.
class Animator : public Component {
 public:
  static constexpr float kKeepTime = LayerStateMachine::kKeepTime;

  // Configured: the controller's asset name (assets/animators/<controller>.json).
  std::string controller;
  float speed = 1;
  bool applyRootMotion = false;

  // The controller in use; null when none is named or it cannot be loaded (reported once).
  const AnimatorController* runtimeController() const;

  // Parameters, by name or by StringToHash(name). An unknown name, or a parameter of another
  // type, is reported once per animator and the call is ignored (getters then read 0 or false);
  // triggers may also be read and written as bools.
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name) const;
  int GetInteger(int id) const;
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  // A trigger stays set until a transition that needs it fires, or until reset.
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);

  // Plays a state at once on `layer` (-1: the first layer that has it), from `normalizedTime`;
  // with kKeepTime a state already playing keeps its time and another one starts at 0.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  // Cross-fades into a state over `seconds`, the state starting `fixedTimeOffset` seconds in.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1,
                            float fixedTimeOffset = 0);
  // The same with the duration as a fraction of the current state's length and the offset in
  // normalised time.
  void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;

  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(const std::string& layerName) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // The root motion of the last pass, in world space.
  Vec3 deltaPosition() const { return deltaPosition_; }
  Quat deltaRotation() const { return deltaRotation_; }

  // Inverse kinematics, set during OnAnimatorIK (or at any time) and solved at the end of the
  // pass for controllers with a layer whose IK pass is on. Weights are clamped to 0..1.
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  Vec3 GetIKPosition(AvatarIKGoal goal) const;
  Quat GetIKRotation(AvatarIKGoal goal) const;
  void SetLookAtWeight(float weight);
  void SetLookAtPosition(const Vec3& position);
  float GetLookAtWeight() const;
  Vec3 GetLookAtPosition() const;
  // Hints for the knees and elbows: the middle joint bends towards the position by the weight.
  void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
  void SetIKHintPosition(AvatarIKHint hint, const Vec3& position);
  float GetIKHintPositionWeight(AvatarIKHint hint) const;
  Vec3 GetIKHintPosition(AvatarIKHint hint) const;
  // Where the last IK pass put a limb or the head, in world space (see AnimatorIK). Without an
  // IK pass (none yet, or no layer asks for one) the animated pose.
  IKPose GetSolvedIKGoal(AvatarIKGoal goal) const;
  IKPose GetSolvedHead() const;

  // The descendant the controller's bone map names for `bone`, or null.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  void OnEnable() override;
  void OnDisable() override;

  // This animator's share of the animator pass: state time, transitions and cross-fades,
  // behaviours, root motion, then OnAnimatorIK on the object's enabled components.
  void RunPass(float deltaTime);

 private:
  struct Runtime {
    std::string boundName;
    std::shared_ptr<const AnimatorController> controller;
    AnimatorParameters parameters;
    std::vector<LayerStateMachine> layers;
    std::vector<float> weights;
    // [layer][state][i]
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours;
    std::vector<StateEvent> pending;
    bool dispatching = false;
    std::set<std::string> warned;
  };

  // The runtime for the configured controller, rebuilt when the name changes.
  Runtime& Bound() const;
  void Bind(Runtime& rt) const;
  void Warn(const std::string& what) const;
  int Parameter(const std::string& name, ParameterType type, const char* operation) const;
  int Parameter(int id, ParameterType type, const char* operation) const;
  int ParameterAt(int index, const std::string& shown, ParameterType type,
                  const char* operation) const;
  const LayerStateMachine* LayerAt(int layer) const;
  // Finds the layer and state for a playback call; false (reported) when there is none.
  bool Locate(const std::string& shown, int hash, int& layer, int& state, const char* operation);
  void Dispatch();
  void ApplyRootMotion(const RootMotionDelta& motion);
  // The skeleton of the bound controller, found on first use; null without a controller.
  const Skeleton* BoundSkeleton() const;
  void PoseBones();
  void CollectEvents();
  void FireEvents();
  void RunIK();
  IKPose AnimatedPose(HumanBodyBones bone) const;

  mutable Runtime rt_;
  mutable Skeleton skeleton_;
  PoseEvaluator evaluator_;
  BonePose pose_ = BonePose::Bind();
  std::vector<AnimationEvent> passed_;
  std::vector<const AnimationEvent*> passedScratch_;
  AnimatorIK ik_;
  bool ikSolved_ = false;
  Vec3 deltaPosition_{0, 0, 0};
  Quat deltaRotation_{1, 0, 0, 0};
};

}  // namespace hc
