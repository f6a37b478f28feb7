/*
 * Checks how an animator controller is built from JSON and which errors a bad one gives. A test
 * writes JSON text under a name through AnimatorAssets, loads it by that name through
 * AnimatorControllers, and then reads either the built layers, states and transitions or the error
 * text. Most JSON comes from one template that is valid by default, so a case can break a single
 * spot. The last two tests go one step further and run an Animator on a loaded controller through
 * engine frames. State behaviours have to be registered before a controller that names them is
 * loaded.
 */
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_library.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/engine/anim/anim_test_support.h"

namespace hc {
namespace {

// Stands in for a game's own behaviour class. Its one field shows whether a value in the JSON
// reaches the object, and several tests register it under the same name, which is allowed for the
// same class.
class Marker : public StateMachineBehaviour {
 public:
  float delay = 0;
};

// A valid controller with one spot to break per case.
std::string Controller(const std::string& parameters, const std::string& states,
                       const std::string& transitions, const std::string& extra = "") {
  // The arguments are list elements without their brackets, so an empty string gives an empty
  // list. The extra text lands between two keys and must therefore end with its own comma, as in
  // "bones": {...}, or the JSON no longer parses. The single layer is why the expected error paths
  // start with layers[0].
  return R"({"parameters": [)" + parameters + R"(], )" + extra +
         R"("layers": [{"name": "Base", "states": [)" + states + R"(], "transitions": [)" +
         transitions + "]}]}";
}

// The order matters, since tests compare parameter indices: Speed is 0, Go is 1 and Mode is 2. A
// parameter appended after these gets index 3.
const std::string kParams =
    R"({"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"},
                                {"name": "Mode", "type": "int", "default": 2})";
// Idle has index 0 and Run index 1, which the checks on transition targets rely on.
const std::string kStates = R"({"name": "Idle"}, {"name": "Run", "length": 0.5, "loop": true})";
// The condition is what makes this transition valid: without one and without an exit time the
// loader refuses it.
const std::string kGo =
    R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "If"}]})";

// Loads one file that uses many features at once and follows them into the built structure, where
// names have become indices and hashes.
TEST(AnimatorController, BuildsParametersStatesTransitionsAndBones) {
  Engine engine;
  BehaviourTypeBuilder<Marker>("Marker").Field("delay", &Marker::delay).Register();
  testing::AnimatorAssets assets;
  // Values differ from what the shared state list holds, such as a speed of 2, so the checks below
  // read what this text set.
  assets.Write(
      "Good",
      Controller(kParams,
                 R"({"name": "Idle", "behaviours": [{"type": "Marker", "fields": {"delay": 0.5}}]},
                                     {"name": "Run", "length": 0.5, "speed": 2, "loop": true,
                                      "rootMotion": {"velocity": [0, 0, 3], "angularVelocity": [0, 45, 0]}})",
                 kGo + R"(, {"from": "Any State", "to": "Idle", "hasExitTime": true, "exitTime": 2,
                                              "duration": 0.5, "fixedDuration": false, "offset": 0.25})",
                 R"("bones": {"Head": "Body/Head"}, )"));
  auto loaded = AnimatorControllers::Load("Good");
  // Stops here with the loader's message if the load failed, because the next line dereferences
  // the value.
  ASSERT_TRUE(loaded) << loaded.Error();
  const AnimatorController& c = *loaded.Value();
  EXPECT_EQ(c.name, "Good");
  ASSERT_EQ(c.parameters.size(), 3u);
  EXPECT_EQ(c.parameters[2].type, ParameterType::Int);
  // Defaults are held as floats whatever the parameter's type, so the int 2 is compared with 2.0f.
  EXPECT_EQ(c.parameters[2].defaultValue, 2.0f);
  EXPECT_EQ(c.FindParameterByHash(StringToHash("Go")), 1);
  const AnimatorLayer& base = c.layers.at(0);
  // The JSON names no default state, so the layer starts in its first one.
  EXPECT_EQ(base.defaultState, 0);
  const AnimatorState& run = base.states.at(1);
  EXPECT_EQ(run.length, 0.5f);
  EXPECT_EQ(run.speed, 2.0f);
  EXPECT_TRUE(run.loop);
  EXPECT_EQ(run.rootAngularVelocity, Vec3(0, 45, 0));
  // The full path is the layer name, a dot and the state name, hashed as one string.
  EXPECT_EQ(run.fullPathHash, StringToHash("Base.Run"));
  EXPECT_EQ(base.states[0].behaviours.at(0).type, "Marker");
  // An ordinary transition is kept on the state it leaves, with its target as an index: "Run"
  // became 1.
  ASSERT_EQ(base.states[0].transitions.size(), 1u);
  EXPECT_EQ(base.states[0].transitions[0].to, 1);
  // A transition from "Any State" belongs to the layer and not to a state, so Idle's list above
  // still has one entry.
  ASSERT_EQ(base.anyStateTransitions.size(), 1u);
  const AnimatorTransition& any = base.anyStateTransitions[0];
  EXPECT_TRUE(any.hasExitTime);
  EXPECT_FALSE(any.fixedDuration);
  EXPECT_EQ(any.offset, 0.25f);
  EXPECT_EQ(c.bones.at(HumanBodyBones::Head), "Body/Head");
  // Shared: a second load hands out the same controller.
  EXPECT_EQ(AnimatorControllers::Load("Good").Value().get(), &c);
}

// A different class with nothing in it, used only to claim a name that is already taken.
class Stamp : public StateMachineBehaviour {};

TEST(AnimatorController, OneBehaviourNameForTwoClassesIsAnError) {
  BehaviourTypeBuilder<Marker>("Marker").Field("delay", &Marker::delay).Register();
  // Repeating a registration for the same class is harmless, which lets each test register what it
  // needs without knowing what ran before.
  EXPECT_NO_THROW(BehaviourTypeBuilder<Marker>("Marker").Register());
  EXPECT_THROW(BehaviourTypeBuilder<Stamp>("Marker").Register(), std::logic_error);
  // The repeated registration above listed no fields, and the Stamp one was refused. That delay
  // still arrives as 0.25 shows that the first registration, with its field, is the one in use.
  // The reference cast throws if the object were another class.
  auto kept = StateBehaviours::Create({"Marker", nlohmann::json{{"delay", 0.25}}});
  EXPECT_FLOAT_EQ(dynamic_cast<Marker&>(*kept).delay, 0.25f);
}

TEST(AnimatorController, MalformedFilesNameTheFileAndThePlace) {
  Engine engine;
  // Needed for the case with "delay": "soon": the type has to be found before its field can be
  // rejected.
  BehaviourTypeBuilder<Marker>("Marker").Field("delay", &Marker::delay).Register();
  testing::AnimatorAssets assets;
  // The JSON is the whole file, while the expected text is only a part of the message, so a case
  // may leave out the beginning.
  struct Case {
    std::string json;
    std::string expected;
  };
  // Each entry spoils one thing. The path in a message counts from zero and points at the
  // offending element: with two states named Idle it is the second, states[1], that is reported.
  // Cases that break the outer structure spell out the whole file, because the template would
  // always supply valid outer keys.
  const Case cases[] = {
      {R"({"layers": [ {"name": "Base"}, ]})", "animators/Bad.json: malformed JSON at line 1"},
      {R"({"layers": [], "speed": 1})", "animators/Bad.json: unknown key \"speed\""},
      {R"({"parameters": []})", "animators/Bad.json: missing \"layers\""},
      {Controller(kParams, R"({"name": "Idle", "length": 0})", ""),
       "animators/Bad.json at layers[0].states[0].length: expected a positive number of seconds, "
       "got 0"},
      {Controller(kParams, R"({"name": "Idle"}, {"name": "Idle"})", ""),
       "at layers[0].states[1].name: a second state named \"Idle\""},
      {Controller(R"({"name": "Speed", "type": "double"})", kStates, ""),
       "at parameters[0].type: expected \"float\""},
      {Controller(R"({"name": "Flag", "type": "bool", "default": 1})", kStates, ""),
       "at parameters[0].default: expected true or false"},
      {Controller(
           kParams, kStates,
           R"({"from": "Idle", "to": "Fly", "conditions": [{"parameter": "Go", "mode": "If"}]})"),
       "at layers[0].transitions[0].to: no state \"Fly\" in layer \"Base\""},
      {Controller(
           kParams, kStates,
           R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Jump", "mode": "If"}]})"),
       "at layers[0].transitions[0].conditions[0].parameter: no parameter \"Jump\""},
      {Controller(
           kParams, kStates,
           R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Equals"}]})"),
       "conditions[0].mode: \"Equals\" does not apply to float parameter \"Speed\""},
      {Controller(
           kParams, kStates,
           R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "IfNot"}]})"),
       "\"IfNot\" does not apply to trigger \"Go\""},
      {Controller(kParams, kStates, R"({"from": "Idle", "to": "Run"})"),
       "at layers[0].transitions[0]: a transition without exit time needs at least one condition"},
      {Controller(kParams, kStates,
                  R"({"from": "Idle", "to": "Run", "hasExitTime": true, "duration": -1})"),
       "transitions[0].duration: expected a duration of 0 or more"},
      {Controller(kParams, R"({"name": "Idle", "behaviours": [{"type": "Ghost"}]})", ""),
       "at layers[0].states[0].behaviours[0]: no state behaviour type \"Ghost\" is registered"},
      {Controller(
           kParams,
           R"({"name": "Idle", "behaviours": [{"type": "Marker", "fields": {"delay": "soon"}}]})",
           ""),
       "behaviours[0]: fields.delay: expected a number"},
      {Controller(kParams, kStates, "", R"("bones": {"Tail": "Body/Tail"}, )"),
       "at bones: unknown bone \"Tail\""},
      {R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}], "defaultState": "Run"}]})",
       "at layers[0].defaultState: no state \"Run\" in this layer"},
      {Controller(kParams, R"({"name": "Idle", "clip": "Step", "length": 2})", ""),
       "at layers[0].states[0].length: a state with a motion takes its length from its clips"},
      {Controller(kParams, R"({"name": "Idle", "clip": "Step", "blendTree": {}})", ""),
       "at layers[0].states[0]: a state plays a \"clip\" or a \"blendTree\", not both"},
      {Controller(kParams,
                  R"({"name": "Move", "blendTree": {"parameter": "Mode", "motions": [{"clip": "Step", "threshold": 0}]}})",
                  ""),
       "at layers[0].states[0].blendTree.parameter: a blend tree needs a float parameter; \"Mode\""},
      {Controller(kParams,
                  R"({"name": "Move", "blendTree": {"parameters": ["Speed"], "motions": []}})", ""),
       "at layers[0].states[0].blendTree.parameters: expected two parameter names"},
      {Controller(kParams,
                  R"({"name": "Move", "blendTree": {"parameter": "Speed", "motions": [
                       {"clip": "Step", "threshold": 0}, {"clip": "Step", "threshold": 0}]}})",
                  ""),
       "at layers[0].states[0].blendTree.motions[1].threshold: a second motion at the same threshold"},
      {Controller(kParams,
                  R"({"name": "Move", "blendTree": {"parameter": "Speed", "motions": [{"clip": "Step", "position": [0, 1]}]}})",
                  ""),
       "at layers[0].states[0].blendTree.motions[0]: unknown key \"position\""},
      {R"({"layers": [{"name": "Base", "mask": ["Head", "Tail"], "states": [{"name": "Idle"}]}]})",
       "at layers[0].mask[1]: unknown bone \"Tail\""},
  };
  for (const Case& c : cases) {
    // Every round overwrites the same name, so the expected messages can only match if a load
    // after a write sees the new text and not an earlier result.
    assets.Write("Bad", c.json);
    auto loaded = AnimatorControllers::Load("Bad");
    // A case that loads by mistake ends the test and prints its JSON, since there would be no
    // error text to search.
    ASSERT_FALSE(loaded) << c.json;
    EXPECT_NE(loaded.Error().find(c.expected), std::string::npos) << "got: " << loaded.Error();
  }
  // A name that climbs out of the animator folder must not load. Only the failure is checked, not
  // its message.
  EXPECT_FALSE(AnimatorControllers::Load("../scenes/Menu"));
  auto missing = AnimatorControllers::Load("Nowhere");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("Nowhere.json"), std::string::npos) << missing.Error();
}

TEST(AnimatorController, StatesPlayClipsAndBlendTreesAndLayersTakeMasks) {
  Engine engine;
  testing::AnimatorAssets assets;
  // The two lengths differ so that the source of a state's length can be told: 0.8 from Step
  // alone, 0.6 from a tree of both.
  assets.WriteClip("Step", R"({"length": 0.8, "loop": true})");
  assets.WriteClip("Stride", R"({"length": 0.4})");
  // Side is appended to the shared parameters and so becomes number 3, which the two-parameter
  // tree below refers to.
  assets.Write("Moves", Controller(kParams + R"(, {"name": "Side", "type": "float"})",
                                   R"({"name": "Idle", "clip": "Step", "speed": 2},
                                      {"name": "Move", "blendTree": {"parameter": "Speed", "motions": [
                                          {"clip": "Step", "threshold": 0}, {"clip": "Stride", "threshold": 1}]}},
                                      {"name": "Strafe", "loop": false, "blendTree": {"parameters": ["Side", "Speed"],
                                        "motions": [{"clip": "Stride", "position": [-1, 0]}, {"clip": "Step", "position": [0, 1]}]}})",
                                   ""));
  auto loaded = AnimatorControllers::Load("Moves");
  ASSERT_TRUE(loaded) << loaded.Error();
  const AnimatorLayer& base = loaded.Value()->layers.at(0);
  const AnimatorState& idle = base.states.at(0);
  EXPECT_EQ(idle.motion.kind, StateMotion::Kind::Clip);
  EXPECT_EQ(idle.length, 0.8f);
  EXPECT_TRUE(idle.loop);  // from the clip
  EXPECT_EQ(idle.speed, 2.0f);
  const AnimatorState& move = base.states.at(1);
  EXPECT_EQ(move.motion.kind, StateMotion::Kind::Tree1D);
  EXPECT_EQ(move.motion.parameterX, 0);
  ASSERT_EQ(move.motion.motions.size(), 2u);
  EXPECT_EQ(move.motion.motions[1].clip->name, "Stride");
  // The built state holds the mean length of its two clips: (0.8 + 0.4) / 2 = 0.6.
  EXPECT_FLOAT_EQ(move.length, 0.6f);
  const AnimatorState& strafe = base.states.at(2);
  EXPECT_EQ(strafe.motion.kind, StateMotion::Kind::Tree2D);
  // The first name listed drives x and the second y, so Side (3) and Speed (0) keep the order of
  // the file, not that of the parameter list.
  EXPECT_EQ(strafe.motion.parameterX, 3);
  EXPECT_EQ(strafe.motion.parameterY, 0);
  EXPECT_EQ(strafe.motion.motions[0].position, Vec2(-1, 0));
  EXPECT_FALSE(strafe.loop);
  // This layer names no mask, and a bone such as the left foot is then included.
  EXPECT_TRUE(base.mask[static_cast<int>(HumanBodyBones::LeftFoot)]);

  assets.Write("Masked", R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]},
                                        {"name": "Arms", "mask": ["LeftHand", "RightHand"],
                                         "states": [{"name": "Idle"}]}]})");
  auto masked = AnimatorControllers::Load("Masked");
  ASSERT_TRUE(masked) << masked.Error();
  const BoneMask& mask = masked.Value()->layers.at(1).mask;
  EXPECT_TRUE(mask[static_cast<int>(HumanBodyBones::LeftHand)]);
  EXPECT_TRUE(mask[static_cast<int>(HumanBodyBones::RightHand)]);
  // Once a mask is given, a bone it does not list is left out.
  EXPECT_FALSE(mask[static_cast<int>(HumanBodyBones::Hips)]);
}

TEST(AnimatorController, AnAnimatorWithABrokenControllerReportsOnceAndPlaysNothing) {
  RegisterAnimTypes();
  testing::AnimatorAssets assets;
  // A negative length makes the load fail, and the path in the error leads to this value.
  assets.Write("Broken", Controller(kParams, R"({"name": "Idle", "length": -1})", ""));
  // Declared before the engine, so it is destroyed after it and still captures while the engine
  // shuts down.
  testing::LogCapture log;
  Engine engine;
  auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
  animator->controller = "Broken";
  // Several frames, so that an error reported in each one would be counted three times below.
  for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
  // Setters, Play and the queries have to be harmless without a controller. They must not report
  // the error again either, as both counts are taken after them.
  animator->SetBool("Go", true);
  animator->Play("Run");
  EXPECT_EQ(animator->runtimeController(), nullptr);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "");
  EXPECT_EQ(
      log.CountContaining("Animator on Hero: animators/Broken.json at layers[0].states[0].length"),
      1u);
  EXPECT_EQ(log.CountContaining("the animator plays nothing"), 1u);
}

TEST(AnimatorController, TheSampleHumanoidLoadsAndWalks) {
  RegisterAnimTypes();
  std::filesystem::path previous = Assets::Root();
  // The other tests write their own files; this one reads the assets in the source tree, so the
  // root is switched and the earlier one kept for later.
  Assets::SetRoot(std::filesystem::path(HC_SOURCE_DIR) / "assets");
  {
    // The inner block ends the engine's life before the asset root is switched back.
    Engine engine;
    auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
    animator->controller = "SampleHumanoid";
    // No frame has run yet, so asking for the controller is enough to have it loaded.
    ASSERT_NE(animator->runtimeController(), nullptr);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.8f);
    animator->SetFloat("InputMagnitude", 1);
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
    // A state answers to its full path here and to its short name in the Jump check below.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Locomotion"));
    // Running: the blend tree's length is the run clip's.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.7f);
    animator->SetTrigger("Jump");
    for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  }
  Assets::SetRoot(previous);
}

}  // namespace
}  // namespace hc
