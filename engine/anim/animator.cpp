/*
 * Runs an animator controller on a game object. Queries and playback calls go through Bound(),
 * which rebuilds the runtime state when the configured name has changed, and then work on the
 * layer state machines and parameters held in rt_. Playback calls and layer steps queue state
 * moments in rt_.pending, which Dispatch hands to the state behaviours. RunPass drives a frame in
 * a fixed order: queued moments, layer steps, the moments those caused, bones, animation events,
 * root motion, then IK. Callbacks run in the middle of that pass and may change components, states
 * or the controller name, so lists are copied and enabled flags are checked again.
 */
#include "engine/anim/animator.h"

#include <array>
#include <exception>

#include "engine/anim/animator_controller_library.h"
#include "engine/anim/animator_move_listener.h"
#include "engine/anim/animator_system.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/platform/log.h"

namespace hc {

namespace {
const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "";
}
}  // namespace

// ---- binding ----

Animator::Runtime& Animator::Bound() const {
  // Comparing names lets a plain assignment to the controller field take effect on the next call.
  // During a dispatch the rebuild waits, because Bind would clear the queue and the behaviours
  // that Dispatch is iterating.
  if (rt_.boundName != controller && !rt_.dispatching) Bind(rt_);
  return rt_;
}

void Animator::Bind(Runtime& rt) const {
  // Recorded before loading, so a controller that fails to load is not loaded again on each call;
  // another attempt needs the name to change.
  rt.boundName = controller;
  rt.controller.reset();
  rt.layers.clear();
  rt.weights.clear();
  rt.behaviours.clear();
  rt.pending.clear();
  rt.warned.clear();
  // Bones belong to the old controller's bone map; BoundSkeleton finds them again on next use.
  skeleton_.Clear();
  if (controller.empty()) return;
  auto loaded = AnimatorControllers::Load(controller);
  if (!loaded) {
    log::EngineError("Animator on " + gameObject()->path() + ": " + loaded.Error() +
                     "; the animator plays nothing");
    return;
  }
  rt.controller = loaded.Value();
  rt.parameters.Reset(*rt.controller);
  rt.layers.reserve(rt.controller->layers.size());
  for (std::size_t i = 0; i < rt.controller->layers.size(); ++i) {
    const AnimatorLayer& layer = rt.controller->layers[i];
    rt.layers.emplace_back(layer, static_cast<int>(i));
    rt.weights.push_back(i == 0 ? 1.0f : layer.defaultWeight);
    // One list per state, empty for states without behaviours, so Dispatch can index by layer and
    // state directly.
    auto& perState = rt.behaviours.emplace_back();
    for (const AnimatorState& s : layer.states) {
      auto& list = perState.emplace_back();
      for (const BehaviourEntry& entry : s.behaviours) list.push_back(StateBehaviours::Create(entry));
    }
  }
}

const AnimatorController* Animator::runtimeController() const { return Bound().controller.get(); }

void Animator::Warn(const std::string& what) const {
  // The full text is the key, so the same unknown parameter is reported once for SetBool and once
  // more for GetBool. Bind empties the set, so a new controller reports afresh.
  if (!rt_.warned.insert(what).second) return;
  log::EngineError("Animator on " + gameObject()->path() + ": " + what);
}

// ---- parameters ----

int Animator::ParameterAt(int index, const std::string& shown, ParameterType type,
                          const char* operation) const {
  // Reads rt_ directly because both Parameter overloads have already called Bound().
  const Runtime& rt = rt_;
  if (!rt.controller) {
    Warn(std::string(operation) + "(" + shown + ") without a controller is ignored");
    return -1;
  }
  if (index < 0) {
    Warn("no parameter " + shown + " in controller \"" + rt.controller->name + "\"; " + operation +
         " is ignored");
    return -1;
  }
  // The fit works one way: SetBool may write a trigger, but SetTrigger on a plain bool is reported
  // and ignored.
  ParameterType actual = rt.controller->parameters[index].type;
  // Triggers read and write as bools too.
  bool fits = actual == type || (type == ParameterType::Bool && actual == ParameterType::Trigger);
  if (!fits) {
    Warn("parameter " + shown + " is a " + TypeName(actual) + ", not a " + TypeName(type) + "; " +
         operation + " is ignored");
    return -1;
  }
  return index;
}

int Animator::Parameter(const std::string& name, ParameterType type, const char* operation) const {
  const Runtime& rt = Bound();
  int index = rt.controller ? rt.controller->FindParameter(name) : -1;
  return ParameterAt(index, "\"" + name + "\"", type, operation);
}

int Animator::Parameter(int id, ParameterType type, const char* operation) const {
  const Runtime& rt = Bound();
  int index = rt.controller ? rt.controller->FindParameterByHash(id) : -1;
  return ParameterAt(index, "with hash " + std::to_string(id), type, operation);
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Parameter(name, ParameterType::Bool, "SetBool"); i >= 0)
    rt_.parameters.SetBool(i, value);
}
void Animator::SetBool(int id, bool value) {
  if (int i = Parameter(id, ParameterType::Bool, "SetBool"); i >= 0)
    rt_.parameters.SetBool(i, value);
}
bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, ParameterType::Bool, "GetBool");
  return i >= 0 && rt_.parameters.GetBool(i);
}
bool Animator::GetBool(int id) const {
  int i = Parameter(id, ParameterType::Bool, "GetBool");
  return i >= 0 && rt_.parameters.GetBool(i);
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Parameter(name, ParameterType::Int, "SetInteger"); i >= 0)
    rt_.parameters.SetInt(i, value);
}
void Animator::SetInteger(int id, int value) {
  if (int i = Parameter(id, ParameterType::Int, "SetInteger"); i >= 0)
    rt_.parameters.SetInt(i, value);
}
int Animator::GetInteger(const std::string& name) const {
  int i = Parameter(name, ParameterType::Int, "GetInteger");
  return i >= 0 ? rt_.parameters.GetInt(i) : 0;
}
int Animator::GetInteger(int id) const {
  int i = Parameter(id, ParameterType::Int, "GetInteger");
  return i >= 0 ? rt_.parameters.GetInt(i) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Parameter(name, ParameterType::Float, "SetFloat"); i >= 0)
    rt_.parameters.SetFloat(i, value);
}
void Animator::SetFloat(int id, float value) {
  if (int i = Parameter(id, ParameterType::Float, "SetFloat"); i >= 0)
    rt_.parameters.SetFloat(i, value);
}
float Animator::GetFloat(const std::string& name) const {
  int i = Parameter(name, ParameterType::Float, "GetFloat");
  return i >= 0 ? rt_.parameters.GetFloat(i) : 0.0f;
}
float Animator::GetFloat(int id) const {
  int i = Parameter(id, ParameterType::Float, "GetFloat");
  return i >= 0 ? rt_.parameters.GetFloat(i) : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
  // A trigger is stored as a bool parameter: setting it writes true, ResetTrigger writes false.
  if (int i = Parameter(name, ParameterType::Trigger, "SetTrigger"); i >= 0)
    rt_.parameters.SetBool(i, true);
}
void Animator::SetTrigger(int id) {
  if (int i = Parameter(id, ParameterType::Trigger, "SetTrigger"); i >= 0)
    rt_.parameters.SetBool(i, true);
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Parameter(name, ParameterType::Trigger, "ResetTrigger"); i >= 0)
    rt_.parameters.SetBool(i, false);
}
void Animator::ResetTrigger(int id) {
  if (int i = Parameter(id, ParameterType::Trigger, "ResetTrigger"); i >= 0)
    rt_.parameters.SetBool(i, false);
}

// ---- playback ----

bool Animator::Locate(const std::string& shown, int hash, int& layer, int& state,
                      const char* operation) {
  // On success the runtime is bound and both indexes are valid, so callers use rt_.layers[layer]
  // without further checks. layer is read as the request and overwritten with the layer found.
  Runtime& rt = Bound();
  if (!rt.controller) {
    Warn(std::string(operation) + "(" + shown + ") without a controller is ignored");
    return false;
  }
  const auto& layers = rt.controller->layers;
  if (layer >= static_cast<int>(layers.size()) || layer < -1) {
    Warn(std::string(operation) + ": no layer " + std::to_string(layer) + "; ignored");
    return false;
  }
  // With three layers, -1 searches 0 to 2 and takes the first match, while 1 searches layer 1
  // alone.
  int first = layer < 0 ? 0 : layer;
  int last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
  for (int l = first; l <= last; ++l) {
    int s = layers[l].FindStateByHash(hash);
    if (s >= 0) {
      // Written on a match only, so the warning below can still tell a search of all layers from a
      // request for one.
      layer = l;
      state = s;
      return true;
    }
  }
  Warn(std::string(operation) + ": no state " + shown +
       (layer < 0 ? std::string(" in any layer") : " in layer \"" + layers[layer].name + "\"") +
       "; ignored");
  return false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  int state = 0;
  if (!Locate("\"" + stateName + "\"", StringToHash(stateName), layer, state, "Play")) return;
  rt_.layers[layer].Play(state, normalizedTime, rt_.pending);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  int state = 0;
  if (!Locate("with hash " + std::to_string(stateNameHash), stateNameHash, layer, state, "Play"))
    return;
  rt_.layers[layer].Play(state, normalizedTime, rt_.pending);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer,
                                    float fixedTimeOffset) {
  int state = 0;
  if (!Locate("\"" + stateName + "\"", StringToHash(stateName), layer, state,
              "CrossFadeInFixedTime"))
    return;
  // The offset is in seconds but the state machine takes normalised time, a fraction of the target
  // state's length: 0.5 s into a 2 s state is 0.25.
  float length = rt_.controller->layers[layer].states[state].length;
  rt_.layers[layer].CrossFade(state, seconds, fixedTimeOffset / length, rt_.pending);
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  int state = 0;
  if (!Locate("\"" + stateName + "\"", StringToHash(stateName), layer, state, "CrossFade")) return;
  // The duration is scaled by the state being left, not the target: 0.25 while a 2 s state is
  // current fades over 0.5 s.
  float seconds = normalizedDuration * rt_.layers[layer].currentState().length;
  rt_.layers[layer].CrossFade(state, seconds, normalizedTimeOffset, rt_.pending);
}

const LayerStateMachine* Animator::LayerAt(int layer) const {
  const Runtime& rt = Bound();
  // Null for an index out of range, without a warning; the getters built on this return default
  // infos, false, an empty name or weight 0. Without a controller there are no layers, so each
  // index is out of range.
  if (layer < 0 || layer >= static_cast<int>(rt.layers.size())) return nullptr;
  return &rt.layers[layer];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const LayerStateMachine* l = LayerAt(layer);
  return l ? l->CurrentInfo() : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const LayerStateMachine* l = LayerAt(layer);
  return l ? l->NextInfo() : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  const LayerStateMachine* l = LayerAt(layer);
  return l ? l->TransitionInfo() : AnimatorTransitionInfo{};
}

bool Animator::IsInTransition(int layer) const {
  const LayerStateMachine* l = LayerAt(layer);
  return l && l->inTransition();
}

int Animator::layerCount() const { return static_cast<int>(Bound().layers.size()); }

std::string Animator::GetLayerName(int layer) const {
  const LayerStateMachine* l = LayerAt(layer);
  return l ? rt_.controller->layers[layer].name : std::string();
}

int Animator::GetLayerIndex(const std::string& layerName) const {
  const Runtime& rt = Bound();
  return rt.controller ? rt.controller->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  return LayerAt(layer) ? rt_.weights[layer] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The base layer always counts fully.
  if (layer > 0 && LayerAt(layer)) rt_.weights[layer] = mathf::Clamp01(weight);
}

// ---- inverse kinematics ----

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  // The goals live in the animator, not in the runtime, so Bind leaves them alone and they outlast
  // a change of controller.
  ik_.goal(goal).positionWeight = mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  ik_.goal(goal).rotationWeight = mathf::Clamp01(weight);
}
void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) {
  ik_.goal(goal).position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) {
  ik_.goal(goal).rotation = rotation;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  return ik_.goal(goal).positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  return ik_.goal(goal).rotationWeight;
}
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ik_.goal(goal).position; }
Quat Animator::GetIKRotation(AvatarIKGoal goal) const { return ik_.goal(goal).rotation; }
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
  ik_.hint(hint).weight = mathf::Clamp01(weight);
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vec3& position) {
  ik_.hint(hint).position = position;
}
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const { return ik_.hint(hint).weight; }
Vec3 Animator::GetIKHintPosition(AvatarIKHint hint) const { return ik_.hint(hint).position; }
void Animator::SetLookAtWeight(float weight) { ik_.lookAtWeight = mathf::Clamp01(weight); }
void Animator::SetLookAtPosition(const Vec3& position) { ik_.lookAtPosition = position; }
float Animator::GetLookAtWeight() const { return ik_.lookAtWeight; }
Vec3 Animator::GetLookAtPosition() const { return ik_.lookAtPosition; }
IKPose Animator::GetSolvedIKGoal(AvatarIKGoal goal) const {
  // ikSolved_ records whether the latest RunIK met a layer with its IK pass on.
  return ikSolved_ ? ik_.solved(goal) : AnimatedPose(BoneOfGoal(goal));
}
IKPose Animator::GetSolvedHead() const {
  return ikSolved_ ? ik_.solvedHead() : AnimatedPose(HumanBodyBones::Head);
}

IKPose Animator::AnimatedPose(HumanBodyBones bone) const {
  const Transform* t = GetBoneTransform(bone);
  // A bone that is not mapped or not found gives the object's own pose, so callers need no null
  // check.
  if (!t) t = transform();
  return {t->position(), t->rotation()};
}

const Skeleton* Animator::BoundSkeleton() const {
  const Runtime& rt = Bound();
  if (!rt.controller) return nullptr;
  // Resolved on first use after Bind, so the search for bone objects is not repeated each frame.
  // Missing bones are reported through Warn and the others still animate.
  if (!skeleton_.resolved()) {
    std::vector<std::string> missing;
    skeleton_.Resolve(*rt.controller, *transform(), missing);
    for (const std::string& path : missing)
      Warn("no bone object \"" + path + "\" under it; that bone is not animated");
  }
  return &skeleton_;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const Skeleton* skeleton = BoundSkeleton();
  return skeleton ? skeleton->bone(bone) : nullptr;
}

// ---- the pass ----

void Animator::OnEnable() { AnimatorSystem::Get().Add(this); }
void Animator::OnDisable() { AnimatorSystem::Get().Remove(this); }

void Animator::Dispatch() {
  Runtime& rt = rt_;
  // A nested call leaves its moments in the queue, where the outer loop reaches them.
  if (rt.dispatching) return;
  rt.dispatching = true;
  // Behaviours may play states while this runs; their moments join the end of the queue.
  for (std::size_t i = 0; i < rt.pending.size(); ++i) {
    // A copy, because a behaviour that calls Play can grow the queue and move its storage while e
    // is in use.
    StateEvent e = rt.pending[i];
    for (const auto& b : rt.behaviours[e.layer][e.state]) {
      // Caught for each behaviour, so one that throws does not keep the others from running or
      // leave dispatching set.
      try {
        switch (e.kind) {
          case StateEvent::Kind::Enter:
            b->OnStateEnter(*this, e.info, e.layer);
            break;
          case StateEvent::Kind::Update:
            b->OnStateUpdate(*this, e.info, e.layer);
            break;
          case StateEvent::Kind::Exit:
            b->OnStateExit(*this, e.info, e.layer);
            break;
        }
      } catch (const std::exception& ex) {
        log::EngineError("exception in a state behaviour of \"" + e.info.name + "\" on " +
                         gameObject()->path() + ": " + ex.what());
      }
    }
  }
  rt.pending.clear();
  // A controller named by a behaviour during the loop is bound by the first Bound() call after
  // this.
  rt.dispatching = false;
}

void Animator::ApplyRootMotion(const RootMotionDelta& motion) {
  Transform* t = transform();
  Quat rotation = t->rotation();
  // The turn is in the object's own frame, so it multiplies on the right of the rotation.
  Quat local = Euler(motion.rotationDegrees);
  // Brought into world space with the rotation from before the move: for an object turned 90
  // degrees about Y, a translation of (0, 0, 1) becomes (1, 0, 0). The conjugated turn satisfies
  // deltaRotation_ * rotation == rotation * local.
  deltaPosition_ = rotation * motion.translation;
  deltaRotation_ = rotation * local * Inverse(rotation);
  // The deltas are stored first, so scripts can read them and move the object themselves while
  // this is off.
  if (!applyRootMotion) return;
  // References are gathered before the first call because a listener may add or remove components,
  // which would upset iteration over the live list. Each is checked again before its turn.
  std::vector<Ref<Component>> listeners;
  for (const auto& c : gameObject()->components())
    if (dynamic_cast<AnimatorMoveListener*>(c.get()) && c->isActiveAndEnabled())
      listeners.emplace_back(c.get());
  if (!listeners.empty()) {
    for (const Ref<Component>& c : listeners) {
      if (!c || !c->isActiveAndEnabled()) continue;
      try {
        dynamic_cast<AnimatorMoveListener*>(c.get())->OnAnimatorMove();
      } catch (const std::exception& ex) {
        log::EngineError("exception in OnAnimatorMove of " + gameObject()->path() + ": " +
                         ex.what());
      }
    }
    // One enabled listener is enough to replace the default move, even if its callback does
    // nothing or throws.
    return;
  }
  // Untouched transforms keep their version, so physics does not see a move that did not happen.
  if (motion.translation != Vec3(0)) t->setPosition(t->position() + deltaPosition_);
  if (motion.rotationDegrees != Vec3(0)) t->setRotation(rotation * local);
}

void Animator::RunIK() {
  // Held here: a callback may name another controller.
  std::shared_ptr<const AnimatorController> playing = rt_.controller;
  bool any = false;
  for (std::size_t l = 0; l < playing->layers.size(); ++l) {
    if (!playing->layers[l].ikPass) continue;
    any = true;
    // Gathered anew for each layer, so a component added by an earlier layer's callback takes part
    // in the later ones.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& c : targets) {
      if (!c || !c->isActiveAndEnabled()) continue;
      try {
        c->OnAnimatorIK(static_cast<int>(l));
      } catch (const std::exception& ex) {
        log::EngineError("exception in OnAnimatorIK of " + gameObject()->path() + ": " + ex.what());
      }
    }
  }
  // False sends GetSolvedIKGoal and GetSolvedHead back to the animated pose.
  ikSolved_ = any;
  if (!any || !BoundSkeleton()) return;
  // Solved once after the callbacks of all IK layers, so when two layers set the same goal the
  // later one counts.
  ik_.Solve(skeleton_, *transform());
}

void Animator::PoseBones() {
  if (!BoundSkeleton()) return;
  // Blends the layers by weight into pose_, then writes it to the bone transforms; RunIK later
  // adjusts those same bones.
  evaluator_.Evaluate(rt_.layers, rt_.weights, pose_);
  skeleton_.Apply(pose_);
}

void Animator::CollectEvents() {
  passed_.clear();
  for (std::size_t l = 0; l < rt_.layers.size(); ++l) {
    // A layer at weight 0 keeps time but fires no events; the base layer is exempt from the test.
    if (l > 0 && rt_.weights[l] <= 0) continue;
    const LayerStateMachine& layer = rt_.layers[l];
    for (const PlayedSpan& span : layer.played()) {
      const LayerPlayback& p = *span.playback;
      const AnimatorState& state = layer.layer().states[p.state];
      // Only the leading motion of a blend tree gives events, so blended walk and run clips do not
      // both fire their footsteps. A negative index means there is none.
      int leading = state.motion.Leading(p.weights);
      if (leading < 0) continue;
      const AnimationClip* clip = state.motion.motions[leading].clip.get();
      if (!clip) continue;
      passedScratch_.clear();
      clip->EventsPassed(p.previousNormalizedTime, p.normalizedTime, span.fromStart, state.loop,
                         passedScratch_);
      // Copied by value, so the events in passed_ do not depend on the clip staying loaded when a
      // callback changes the controller.
      for (const AnimationEvent* e : passedScratch_) passed_.push_back(*e);
    }
  }
}

void Animator::FireEvents() {
  if (passed_.empty()) return;
  // Callbacks may add or remove components, or switch this animator off.
  std::vector<Ref<Component>> targets;
  // One list serves all events of the pass: a component added by a callback gets its first event
  // in a later pass, and one disabled by a callback is skipped from then on.
  for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
  for (const AnimationEvent& e : passed_) {
    bool received = false;
    for (const Ref<Component>& c : targets) {
      if (!c || !c->isActiveAndEnabled() || !c->type() || !c->type()->FindOp(e.function))
        continue;
      // Set before the call, so an operation that throws counts as received and only its failure
      // is logged.
      received = true;
      try {
        CallOperation(*c, e.function, e.argument);
      } catch (const std::exception& ex) {
        log::EngineError("animation event \"" + e.function + "\" on " + gameObject()->path() +
                         " failed: " + ex.what());
      }
    }
    if (!received)
      Warn("no component has an operation \"" + e.function +
           "\" for the animation event; it is skipped");
  }
}

void Animator::RunPass(float deltaTime) {
  Runtime& rt = Bound();
  if (!rt.controller) return;
  // Delivers the enter and exit moments that Play or CrossFade queued since the last pass, before
  // time moves on.
  Dispatch();
  RootMotionDelta motion;
  for (std::size_t l = 0; l < rt.layers.size(); ++l) {
    // speed scales time for all layers: at speed 2 a 0.016 s frame advances them by 0.032 s. The
    // layers share one parameter set and step in index order, and only layer 0's root motion is
    // kept.
    RootMotionDelta layerMotion = rt.layers[l].Step(deltaTime * speed, rt.parameters, rt.pending);
    if (l == 0) motion = layerMotion;
  }
  Dispatch();
  // A behaviour or an event may have switched the animator or its object off.
  if (!isActiveAndEnabled()) return;
  // Bones come before events, so an operation that reads a bone sees this frame's pose.
  PoseBones();
  CollectEvents();
  FireEvents();
  if (!isActiveAndEnabled()) return;
  // Events may have switched the animator off, hence the second check above. Root motion goes
  // before IK so that limbs are solved with the object already at its new place; the other way
  // round, the move would drag them off their goals.
  ApplyRootMotion(motion);
  RunIK();
}

}  // namespace hc
