#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/engine/anim/humanoid_rig.h"

namespace hc {
namespace {

// Takes the footsteps and ticks of the clips below.
class StepCounter : public Component {
 public:
  std::vector<std::string> calls;
  void FootStep(const std::string& side) { calls.push_back("FootStep " + side); }
  void Tick() { calls.push_back("Tick"); }
};

// Constant poses (the left upper leg 40 degrees forward or back, the right upper arm lifted
// 60 degrees), a walk that travels 1.4 m a second with a footstep on each foot, a swing of the
// leg through 90 degrees over a second, and a tick just before the end of a second.
const char* kLiftLeg = R"({"length": 1, "loop": true, "bones": {
  "LeftUpperLeg": {"times": [0], "rotations": [[-0.34202014, 0, 0, 0.93969262]]}}})";
const char* kKneel = R"({"length": 1, "loop": true, "bones": {
  "LeftUpperLeg": {"times": [0], "rotations": [[0.34202014, 0, 0, 0.93969262]]}}})";
const char* kRaiseArm = R"({"length": 1, "loop": true, "bones": {
  "LeftUpperLeg": {"times": [0], "rotations": [[0.34202014, 0, 0, 0.93969262]]},
  "RightUpperArm": {"times": [0], "rotations": [[0, 0, 0.5, 0.86602540]]}}})";
const char* kWalk = R"({"length": 1, "loop": true,
  "hips": {"times": [0, 0.5, 1], "positions": [[0, 0, 0], [0, -0.04, 0.7], [0, 0, 1.4]]},
  "events": [{"time": 0.25, "function": "FootStep", "argument": "Left"},
             {"time": 0.75, "function": "FootStep", "argument": "Right"}]})";
const char* kSwing = R"({"length": 1, "loop": true, "bones": {
  "LeftUpperLeg": {"times": [0, 1], "rotations": [[0, 0, 0, 1], [0.70710678, 0, 0, 0.70710678]]}}})";
const char* kTick = R"({"length": 1, "loop": true, "events": [{"time": 0.95, "function": "Tick"}]})";

std::string BodyController() {
  return std::string(R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}],
  "bones": )") + testing::kHumanoidBones + R"(,
  "layers": [
    {"name": "Base", "defaultState": "Lift", "states": [
      {"name": "Lift", "clip": "LiftLeg"},
      {"name": "Kneel", "clip": "Kneel"},
      {"name": "Swing", "clip": "Swing"},
      {"name": "Walk", "clip": "Walk"},
      {"name": "Tick", "clip": "Tick"},
      {"name": "Tock", "clip": "Tick"},
      {"name": "Blend", "blendTree": {"parameter": "Speed", "motions": [
        {"clip": "LiftLeg", "threshold": 0}, {"clip": "Kneel", "threshold": 1}]}},
      {"name": "Broken", "clip": "Damaged"},
      {"name": "Timer", "length": 1}
    ],
    "transitions": [{"from": "Lift", "to": "Kneel", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "Arms", "weight": 0, "mask": ["RightUpperArm", "RightLowerArm", "RightHand"],
     "states": [{"name": "Empty"}, {"name": "Raise", "clip": "RaiseArm"}]}
  ]
})";
}

class AnimatorPoseTest : public ::testing::Test {
 protected:
  AnimatorPoseTest() {
    RegisterAnimTypes();
    TypeBuilder<StepCounter>("StepCounter")
        .Op("FootStep", &StepCounter::FootStep)
        .Op("Tick", &StepCounter::Tick)
        .Register();
    assets.WriteClip("LiftLeg", kLiftLeg);
    assets.WriteClip("Kneel", kKneel);
    assets.WriteClip("RaiseArm", kRaiseArm);
    assets.WriteClip("Walk", kWalk);
    assets.WriteClip("Swing", kSwing);
    assets.WriteClip("Tick", kTick);
    assets.WriteClip("Damaged", R"({"length": 1, "bones": {"LeftUpperLeg": {
      "times": [0.5, 0.25], "rotations": [[0, 0, 0, 1], [0, 0, 0, 1]]}}})");
    assets.Write("Body", BodyController());
    GameObject* hero = GameObject::Create("Hero");
    testing::BuildHumanoid(hero->transform());
    // A bind rotation that clip keys must keep: the leg turned out a little.
    Leg()->setLocalRotation(AngleAxis(5, vec3::up));
    counter = hero->AddComponent<StepCounter>();
    animator = hero->AddComponent<Animator>();
    animator->controller = "Body";
  }
  ~AnimatorPoseTest() override { Time::setTimeScale(1); }

  Transform* Bone(HumanBodyBones b) const { return animator->GetBoneTransform(b); }
  Transform* Leg() const {
    return GameObject::Find("Hero")->transform()->Find("Armature/Hips/LeftUpperLeg");
  }
  // The leg's pitch on top of its bind rotation, in degrees (forward negative).
  float LegPitch() const {
    Quat key = Inverse(AngleAxis(5, vec3::up)) * Leg()->localRotation();
    return glm::degrees(2 * std::atan2(key.x, key.w));
  }
  float ArmRoll() const {
    Quat key = Bone(HumanBodyBones::RightUpperArm)->localRotation();
    return glm::degrees(2 * std::atan2(key.z, key.w));
  }
  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  testing::AnimatorAssets assets;
  testing::LogCapture log;
  Engine engine;
  StepCounter* counter = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, ClipsPoseBonesOnTopOfTheBindPoseAndLoop) {
  Frames(1);
  EXPECT_NEAR(LegPitch(), -40, 1e-3f);
  EXPECT_EQ(Bone(HumanBodyBones::Head)->localRotation(), QuatIdentity());
  animator->Play("Swing", 0, 0);
  Frames(4);  // half a second: halfway through the 90 degrees
  EXPECT_NEAR(LegPitch(), 45, 1e-3f);
  Frames(6);  // 1.25 s: the loop starts over
  EXPECT_NEAR(LegPitch(), 22.5f, 1e-3f);
}

TEST_F(AnimatorPoseTest, CrossFadesAndBlendTreesBlendTheirPoses) {
  // A transition without a fade shows the new state in the pass it fires.
  animator->SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Kneel");
  EXPECT_NEAR(LegPitch(), 40, 1e-3f);
  animator->Play("Lift");
  Frames(1);
  EXPECT_NEAR(LegPitch(), -40, 1e-3f);
  animator->CrossFadeInFixedTime("Kneel", 0.5f);
  Frames(2);  // halfway through the fade from 40 back to 40 forward
  EXPECT_NEAR(LegPitch(), 0, 1e-3f);
  Frames(2);
  EXPECT_NEAR(LegPitch(), 40, 1e-3f);

  animator->Play("Blend");
  struct Case {
    float speed, pitch;
  };
  for (Case c : {Case{0, -40}, Case{0.5f, 0}, Case{1, 40}, Case{2, 40}}) {
    animator->SetFloat("Speed", c.speed);
    Frames(1);
    EXPECT_NEAR(LegPitch(), c.pitch, 1e-3f) << c.speed;
  }
}

TEST_F(AnimatorPoseTest, AMaskedLayerOverridesOnlyItsBonesByItsWeight) {
  animator->Play("Raise", 1);
  Frames(1);
  EXPECT_NEAR(ArmRoll(), 0, 1e-4f);  // weight 0: the layer shows nothing
  animator->SetLayerWeight(1, 0.5f);
  Frames(1);
  EXPECT_NEAR(ArmRoll(), 30, 0.5f);    // half of the lifted arm
  EXPECT_NEAR(LegPitch(), -40, 1e-3f);  // the leg is not in the mask: the base layer's
  animator->SetLayerWeight(1, 1);
  Frames(1);
  EXPECT_NEAR(ArmRoll(), 60, 1e-3f);
  // An empty state leaves the layers beneath alone.
  animator->Play("Empty", 1);
  Frames(1);
  EXPECT_NEAR(ArmRoll(), 0, 1e-4f);
}

TEST_F(AnimatorPoseTest, RootMotionComesFromTheHipsTravel) {
  Transform* root = animator->transform();
  root->setRotation(AngleAxis(90, vec3::up));  // facing +x
  animator->applyRootMotion = true;
  animator->Play("Walk");
  Frames(4);
  EXPECT_NEAR(animator->deltaPosition().x, 0.175f, 1e-4f);
  Frames(4);  // one second: 1.4 m along the root's forward
  EXPECT_NEAR(root->position().x, 1.4f, 1e-4f);
  EXPECT_NEAR(root->position().z, 0, 1e-4f);
  // The hips keep only the bob; the root carries the travel.
  Vec3 hips = Bone(HumanBodyBones::Hips)->localPosition();
  EXPECT_NEAR(hips.z, 0, 1e-6f);
  EXPECT_NEAR(hips.y, 0.95f, 1e-5f);
  Frames(4);  // 1.5 s, over the loop's end
  EXPECT_NEAR(root->position().x, 2.1f, 1e-4f);
  EXPECT_NEAR(Bone(HumanBodyBones::Hips)->localPosition().y, 0.95f - 0.04f, 1e-5f);
}

TEST_F(AnimatorPoseTest, EventsFireOncePerPassOfTheirTime) {
  animator->Play("Walk");
  Frames(16, 0.125f);  // two seconds of steady frames
  EXPECT_EQ(counter->calls, (std::vector<std::string>{"FootStep Left", "FootStep Right",
                                                      "FootStep Left", "FootStep Right"}));

  // A long frame passes several.
  counter->calls.clear();
  animator->speed = 10;
  Frames(1, 0.26f);  // 2.6 s of play, from 2 s to 4.6 s
  EXPECT_EQ(counter->calls.size(), 5u);
  animator->speed = 1;

  // Both sides of a cross-fade play their events, the leaving state's last steps included.
  counter->calls.clear();
  animator->Play("Tick", 0, 0);
  Frames(4);
  animator->CrossFadeInFixedTime("Tock", 0.5f);
  Frames(8);  // Tick reaches 0.95 in the fade's last step; Tock at 1.45 s
  EXPECT_EQ(counter->calls, (std::vector<std::string>{"Tick", "Tick"}));

  // Paused at a thousandth of the speed: tiny steps still fire it once.
  counter->calls.clear();
  animator->Play("Walk", 0, 0);
  Frames(1);
  Time::setTimeScale(0.001f);
  for (int i = 0; i < 16000; ++i) engine.Frame(1.0f / 60);  // 0.27 s of game time
  EXPECT_EQ(counter->calls, (std::vector<std::string>{"FootStep Left"}));
}

TEST_F(AnimatorPoseTest, EventsWithoutAReceiverAreReportedOnce) {
  // A switched-off component does not take events.
  counter->setEnabled(false);
  animator->Play("Walk");
  Frames(16);
  EXPECT_EQ(log.CountContaining("no component has an operation \"FootStep\""), 1u);
}

TEST_F(AnimatorPoseTest, ADamagedClipIsReportedAndItsStateStandsInTheBindPose) {
  animator->Play("Broken");
  Frames(3);
  EXPECT_EQ(log.CountContaining("animators/Body.json at layers[0].states[7].clip: "
                                "clips/Damaged.json at bones.LeftUpperLeg.times[1]: times must "
                                "ascend (0.25 after 0.5); state \"Broken\" stands in the bind pose"),
            1u);
  EXPECT_NEAR(LegPitch(), 0, 1e-4f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Broken");
}

}  // namespace
}  // namespace hc
