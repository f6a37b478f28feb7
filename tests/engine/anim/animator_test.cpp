#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator_move_listener.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "tests/engine/anim/anim_test_support.h"

namespace hc {
namespace {

std::vector<std::string> journal;

// Writes every moment it is given into the journal: "Enter S 0.2500 layer 1".
class Recorder : public StateMachineBehaviour {
 public:
  std::string label;
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
    Note("Enter", s, layer);
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int layer) override {
    Note("Update", s, layer);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override {
    Note("Exit", s, layer);
  }

 private:
  void Note(const char* what, const AnimatorStateInfo& s, int layer) {
    char nt[16];
    std::snprintf(nt, sizeof nt, "%.4f", s.normalizedTime);
    journal.push_back(std::string(what) + " " + label + " " + nt +
                      (layer ? " layer " + std::to_string(layer) : ""));
  }
};

// Base layer: Idle, Walk (root motion forward), Turn (root rotation), Lunge (root motion, plays
// once), Hit and Stagger on the trigger Hit, Wave with an exit time. Upper layer: Empty, Nod.
const char* kRig = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Mode", "type": "int", "default": 3}
  ],
  "bones": {"LeftHand": "Body/Hand.L", "Head": "Body/Head"},
  "layers": [
    {"name": "Base", "ikPass": true, "defaultState": "Idle",
     "states": [
       {"name": "Idle", "length": 1, "loop": true},
       {"name": "Walk", "length": 2, "loop": true, "rootMotion": {"velocity": [0, 0, 2]}},
       {"name": "Turn", "length": 1, "loop": true, "rootMotion": {"angularVelocity": [0, 90, 0]}},
       {"name": "Lunge", "length": 0.5, "rootMotion": {"velocity": [0, 0, 4]}},
       {"name": "Hit", "length": 0.5},
       {"name": "Stagger", "length": 1},
       {"name": "Wave", "length": 1, "loop": true}
     ],
     "transitions": [
       {"from": "Idle", "to": "Walk", "duration": 0.25,
        "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
       {"from": "Walk", "to": "Idle", "duration": 0.25, "fixedDuration": false,
        "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
       {"from": "Any State", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "If"}]},
       {"from": "Hit", "to": "Stagger", "conditions": [{"parameter": "Hit", "mode": "If"}]},
       {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1},
       {"from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 0.75,
        "conditions": [{"parameter": "Grounded", "mode": "IfNot"}]}
     ]},
    {"name": "Upper", "weight": 0.5,
     "states": [{"name": "Empty"}, {"name": "Nod", "length": 0.5}],
     "transitions": [{"from": "Empty", "to": "Nod",
                      "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 4}]}]}
  ]
})";

// A: enter/update/exit bookkeeping through a cross-fade into B, then a plain switch to C.
const char* kStaged = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
      {"name": "A", "behaviours": [{"type": "Recorder", "fields": {"label": "A"}}]},
      {"name": "B", "length": 2, "behaviours": [{"type": "Recorder", "fields": {"label": "B"}}]},
      {"name": "C", "behaviours": [{"type": "Recorder", "fields": {"label": "C"}}]}],
    "transitions": [{"from": "A", "to": "B", "duration": 0.25, "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "Side", "states": [{"name": "S", "behaviours": [{"type": "Recorder", "fields": {"label": "S"}}]}]}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    RegisterAnimTypes();
    BehaviourTypeBuilder<Recorder>("Recorder").Field("label", &Recorder::label).Register();
    assets.Write("Rig", kRig);
    assets.Write("Staged", kStaged);
    journal.clear();
  }

  Animator* Make(const std::string& controller = "Rig") {
    GameObject* go = GameObject::Create("Hero");
    auto* a = go->AddComponent<Animator>();
    a->controller = controller;
    return a;
  }
  // Steps of 1/8 s keep the sums exact.
  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  static std::string State(const Animator* a, int layer = 0) {
    return a->GetCurrentAnimatorStateInfo(layer).name;
  }
  static float Nt(const Animator* a, int layer = 0) {
    return a->GetCurrentAnimatorStateInfo(layer).normalizedTime;
  }

  testing::AnimatorAssets assets;
  testing::LogCapture log;
  Engine engine;
};

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndCountsLoops) {
  Animator* a = Make();
  EXPECT_EQ(State(a), "Idle");
  Frames(20);
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base.Idle"));
  EXPECT_FALSE(info.IsName("Upper.Idle"));
  EXPECT_EQ(info.normalizedTime, 2.5f);
  EXPECT_EQ(static_cast<int>(info.normalizedTime), 2);  // loops played
  EXPECT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(info.shortNameHash, StringToHash("Idle"));

  // The animator's speed scales time; the frame's game time is what it advances by.
  a->speed = 0.5f;
  Frames(4);
  EXPECT_EQ(Nt(a), 2.75f);
}

TEST_F(AnimatorTest, PlayTakesEffectAtOnceFromTheGivenNormalisedTime) {
  Animator* a = Make();
  a->SetFloat("Speed", 1);
  a->Play("Walk", 0, 0.5f);
  EXPECT_EQ(State(a), "Walk");
  EXPECT_EQ(Nt(a), 0.5f);
  Frames(2);
  EXPECT_EQ(Nt(a), 0.625f);  // Walk lasts 2 s
  a->Play("Walk");
  EXPECT_EQ(Nt(a), 0.625f) << "without a time a playing state keeps its own";
  a->Play("Walk", 0, 0);
  EXPECT_EQ(Nt(a), 0.0f);
  a->Play(StringToHash("Turn"), 0, 0.25f);
  EXPECT_EQ(State(a), "Turn");
  EXPECT_EQ(Nt(a), 0.25f);

  // Layer -1 finds the first layer with the state.
  a->Play("Nod");
  EXPECT_EQ(State(a, 1), "Nod");
  EXPECT_EQ(State(a, 0), "Turn");

  a->Play("Fly");
  a->Play("Fly");
  a->Play("Idle", 1);
  EXPECT_EQ(State(a), "Turn");
  EXPECT_EQ(log.CountContaining("Play: no state \"Fly\" in any layer; ignored"), 1u);
  EXPECT_EQ(log.CountContaining("Play: no state \"Idle\" in layer \"Upper\""), 1u);
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheOneTransitionThatTakesIt) {
  Animator* a = Make();
  Frames(1);
  a->SetTrigger("Hit");
  EXPECT_TRUE(a->GetBool("Hit")) << "a set trigger reads true until a transition uses it";
  Frames(1);
  EXPECT_EQ(State(a), "Hit");
  EXPECT_FALSE(a->GetBool("Hit"));
  // Hit -> Stagger also listens to the trigger, but the transition into Hit consumed it.
  Frames(1);
  EXPECT_EQ(State(a), "Hit");

  // Any State does not restart Hit (no transition to self), so the next trigger goes on.
  a->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(State(a), "Stagger");

  // A reset trigger is gone before any transition sees it.
  a->Play("Idle");
  a->SetTrigger("Hit");
  a->ResetTrigger("Hit");
  Frames(2);
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheirNormalisedTime) {
  Animator* a = Make();
  a->Play("Hit");
  Frames(3);  // Hit lasts 0.5 s: 0.75
  EXPECT_EQ(State(a), "Hit");
  Frames(1);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_EQ(Nt(a), 0.0f);

  // Below 1 on a looping state the exit time applies in every loop: Wave leaves at 1.75, not
  // at the first pass after the condition holds.
  a->Play("Wave");
  Frames(10);  // 1.25
  a->SetBool("Grounded", false);
  Frames(3);  // 1.625
  EXPECT_EQ(State(a), "Wave");
  Frames(1);  // 1.75
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, CrossFadesLastTheirDurationAndHandOver) {
  Animator* a = Make();
  Frames(1);
  a->SetFloat("Speed", 1);
  Frames(1);  // Idle -> Walk over 0.25 s starts
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(State(a), "Idle");
  EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Walk");
  Frames(1);
  EXPECT_EQ(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
  EXPECT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.25f);
  EXPECT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.0625f);
  Frames(1);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(State(a), "Walk");
  EXPECT_EQ(Nt(a), 0.125f);

  // A normalised duration is a fraction of the source state's length: 0.25 of 2 s.
  a->SetFloat("Speed", 0);
  Frames(1);
  EXPECT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.5f);
  Frames(4);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(State(a), "Idle");

  a->CrossFadeInFixedTime("Stagger", 0.375f, 0, 0.25f);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);  // 0.25 s into a 1 s state
  Frames(2);
  EXPECT_TRUE(a->IsInTransition(0));
  Frames(1);
  EXPECT_EQ(State(a), "Stagger");
  EXPECT_EQ(Nt(a), 0.625f);

  a->CrossFade("Turn", 0.5f);  // half of Stagger's 1 s
  EXPECT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.5f);
}

TEST_F(AnimatorTest, BehavioursSeeEnterThenUpdatesThenExit) {
  Animator* a = Make("Staged");
  Frames(2);
  a->SetTrigger("Go");
  Frames(3);  // the fade into B lasts two passes
  a->Play("C");
  EXPECT_EQ(journal.size(), 13u) << "the moments Play causes wait for the pass";
  Frames(1);
  // A state's first pass only enters it; a fade updates both states until the source exits.
  const std::vector<std::string> expected = {
      "Enter A 0.0000",          "Enter S 0.0000 layer 1", "Update A 0.2500",
      "Update S 0.2500 layer 1", "Enter B 0.0000",         "Update A 0.3750",
      "Update S 0.3750 layer 1", "Update A 0.5000",        "Update B 0.0625",
      "Update S 0.5000 layer 1", "Exit A 0.6250",          "Update B 0.1250",
      "Update S 0.6250 layer 1", "Exit B 0.1250",          "Enter C 0.0000",
      "Update S 0.7500 layer 1",
  };
  EXPECT_EQ(journal, expected);
}

// Records the order of its callbacks and pins the right hand while `pin` is set.
class IKProbe : public Component {
 public:
  std::vector<std::string>* trace = nullptr;
  bool pin = true;
  Animator* animator = nullptr;
  void Update() override { trace->push_back("Update"); }
  void LateUpdate() override { trace->push_back("LateUpdate"); }
  void OnAnimatorIK(int layer) override {
    trace->push_back("IK " + std::to_string(layer) + " " +
                     animator->GetCurrentAnimatorStateInfo(0).name);
    if (!pin) return;
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    animator->SetIKPosition(AvatarIKGoal::RightHand, Vec3(1, 2, 3));
    animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
    animator->SetIKRotation(AvatarIKGoal::RightHand, Euler(0, 90, 0));
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, Vec3(4, 0, 0));
    animator->SetLookAtWeight(1);
    animator->SetLookAtPosition(Vec3(10, 1, 0));
  }
};

TEST_F(AnimatorTest, OnAnimatorIKRunsInThePassAfterLateUpdateForIKLayers) {
  Animator* a = Make();
  std::vector<std::string> trace;
  auto* probe = a->gameObject()->AddComponent<IKProbe>();
  probe->trace = &trace;
  probe->animator = a;
  auto* off = a->gameObject()->AddComponent<IKProbe>();
  off->trace = &trace;
  off->animator = a;
  off->setEnabled(false);
  a->SetTrigger("Hit");
  Frames(2);
  // Once per frame, for the base layer only (the upper layer has no IK pass), after the state
  // machine has moved on this frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"Update", "LateUpdate", "IK 0 Hit", "Update",
                                             "LateUpdate", "IK 0 Hit"}));
}

TEST_F(AnimatorTest, IKGoalsAreSolvedFromTheBonesAndKeepTheirWeights) {
  Animator* a = Make();
  GameObject* hero = a->gameObject();
  hero->transform()->setPosition(Vec3(0, 0, 0));
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(hero->transform());
  GameObject* hand = GameObject::Create("Hand.L");
  hand->transform()->SetParent(body->transform());
  hand->transform()->setLocalPosition(Vec3(2, 0, 0));
  GameObject* head = GameObject::Create("Head");
  head->transform()->SetParent(body->transform());
  head->transform()->setLocalPosition(Vec3(0, 1, 0));
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LeftHand), hand->transform());
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::RightHand), nullptr);

  std::vector<std::string> trace;
  auto* probe = hero->AddComponent<IKProbe>();
  probe->trace = &trace;
  probe->animator = a;
  Frames(1);
  IKPose right = a->GetSolvedIKGoal(AvatarIKGoal::RightHand);
  EXPECT_EQ(right.position, Vec3(1, 2, 3));
  EXPECT_LT(QuatAngle(right.rotation, Euler(0, 90, 0)), 1e-3f);
  // Halfway from the bone at (2, 0, 0) to the goal at (4, 0, 0).
  EXPECT_EQ(a->GetSolvedIKGoal(AvatarIKGoal::LeftHand).position, Vec3(3, 0, 0));
  // A goal with no weight keeps the animated pose: no bone mapped, so the object's.
  EXPECT_EQ(a->GetSolvedIKGoal(AvatarIKGoal::LeftFoot).position, Vec3(0, 0, 0));
  IKPose headPose = a->GetSolvedHead();
  EXPECT_EQ(headPose.position, Vec3(0, 1, 0));
  // The point lies 90 degrees to the side: the head turns as far as the look-at limit allows.
  EXPECT_NEAR(Angle(headPose.rotation * vec3::forward, Vec3(1, 0, 0)),
              90 - AnimatorIK::kLookAtLimitDegrees, 1e-2f);

  // Weights stay as set: the hand remains pinned while nobody touches it.
  probe->pin = false;
  hand->transform()->setLocalPosition(Vec3(0, 0, 0));
  Frames(1);
  EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.5f);
  EXPECT_EQ(a->GetSolvedIKGoal(AvatarIKGoal::LeftHand).position, Vec3(2, 0, 0));
  EXPECT_EQ(a->GetLookAtWeight(), 1.0f);
  a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 7);
  EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
}

TEST_F(AnimatorTest, WithoutAnIKLayerNoCallbackRunsAndLimbsKeepTheirPose) {
  assets.Write("Flat", R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
  Animator* a = Make("Flat");
  std::vector<std::string> trace;
  auto* probe = a->gameObject()->AddComponent<IKProbe>();
  probe->trace = &trace;
  probe->animator = a;
  a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
  a->SetIKPosition(AvatarIKGoal::RightHand, Vec3(5, 5, 5));
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"Update", "LateUpdate"}));
  EXPECT_EQ(a->GetSolvedIKGoal(AvatarIKGoal::RightHand).position, Vec3(0, 0, 0));
}

// Takes the root motion itself, as a character controller would.
class Mover : public Component, public AnimatorMoveListener {
 public:
  Animator* animator = nullptr;
  Vec3 moved{0, 0, 0};
  void OnAnimatorMove() override { moved += animator->deltaPosition(); }
};

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsOwnAxes) {
  Animator* a = Make();
  Transform* t = a->transform();
  t->setRotation(Euler(0, 90, 0));  // facing +x
  a->applyRootMotion = true;
  a->SetFloat("Speed", 1);
  a->Play("Walk");
  Frames(4);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);  // 2 units/s for 0.5 s
  EXPECT_NEAR(t->position().z, 0.0f, 1e-5f);
  EXPECT_NEAR(a->deltaPosition().x, 0.25f, 1e-5f);

  // Off: the motion is still reported but the object stays.
  a->applyRootMotion = false;
  Frames(4);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(a->deltaPosition().x, 0.25f, 1e-5f);

  // A state that does not loop moves only while it plays: Lunge lasts 0.5 s at 4 units/s.
  a->applyRootMotion = true;
  t->setPosition(Vec3(0, 0, 0));
  a->Play("Lunge");
  Frames(8);
  EXPECT_NEAR(t->position().x, 2.0f, 1e-5f);
  EXPECT_EQ(a->deltaPosition(), Vec3(0, 0, 0));

  a->Play("Turn");
  Frames(8);  // 90 degrees per second for 1 s
  EXPECT_LT(QuatAngle(t->rotation(), Euler(0, 180, 0)), 1e-2f);
}

TEST_F(AnimatorTest, AMoveListenerTakesTheRootMotionInsteadOfTheTransform) {
  Animator* a = Make();
  auto* mover = a->gameObject()->AddComponent<Mover>();
  mover->animator = a;
  a->applyRootMotion = true;
  a->SetFloat("Speed", 1);
  a->Play("Walk");
  Frames(4);
  EXPECT_EQ(a->transform()->position(), Vec3(0, 0, 0));
  EXPECT_NEAR(mover->moved.z, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ParametersByNameOrHashAndUnknownOnesWarnOnce) {
  Animator* a = Make();
  EXPECT_TRUE(a->GetBool("Grounded"));
  EXPECT_EQ(a->GetInteger("Mode"), 3);
  a->SetFloat(StringToHash("Speed"), 2.5f);
  EXPECT_EQ(a->GetFloat("Speed"), 2.5f);
  a->SetInteger("Mode", 4);
  EXPECT_EQ(a->GetInteger(StringToHash("Mode")), 4);
  Frames(1);
  EXPECT_EQ(State(a, 1), "Nod");  // Mode Equals 4, on the upper layer

  a->SetBool("Flying", true);
  a->SetBool("Flying", false);
  EXPECT_FALSE(a->GetBool("Flying"));
  a->SetBool("Speed", true);
  a->SetBool("Speed", true);
  EXPECT_EQ(a->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(
      log.CountContaining(
          "Animator on Hero: no parameter \"Flying\" in controller \"Rig\"; SetBool is ignored"),
      1u);
  EXPECT_EQ(log.CountContaining("GetBool is ignored"), 1u);
  EXPECT_EQ(log.CountContaining("parameter \"Speed\" is a float, not a bool; SetBool is ignored"),
            1u);
}

TEST_F(AnimatorTest, ReflectionExposesTheConfiguredFieldsAndTheCurrentState) {
  const TypeInfo* type = Registry::Get().Find("Animator");
  ASSERT_NE(type, nullptr);
  Animator* a = Make("");
  FieldContext ctx;
  type->FindField("controller")->set(a, "Rig", ctx);
  type->FindField("applyRootMotion")->set(a, true, ctx);
  EXPECT_TRUE(a->applyRootMotion);
  Frames(2);
  EXPECT_EQ(type->FindField("currentState")->get(a), "Idle");
  EXPECT_EQ(type->FindField("normalizedTime")->get(a), 0.25);
  CallOperation(*a, "SetTrigger", OpArg(std::string("Hit")));
  Frames(1);
  EXPECT_EQ(State(a), "Hit");
}

TEST_F(AnimatorTest, DisabledAnimatorsHoldStill) {
  Animator* a = Make();
  Frames(2);
  a->setEnabled(false);
  Frames(4);
  EXPECT_EQ(Nt(a), 0.25f);
  a->setEnabled(true);
  Frames(1);
  EXPECT_EQ(Nt(a), 0.375f);
  a->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(Nt(a), 0.375f);
}

}  // namespace
}  // namespace hc
