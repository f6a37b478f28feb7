/*
 * Plays cut-scenes built from JSON and checks the order, timing and side effects of their steps.
 * The fixture registers the types, loads objects through the scene builder and advances the engine
 * in frames of 1/60 s, while a recorder component logs the operations that signal steps call by
 * name. The types must be registered before Build, because the JSON refers to them by name.
 * Besides normal play, the tests cover time scale, skipping, disabling and replaying, a signal
 * that skips its own scene, and the messages for malformed steps.
 */
#include "engine/cutscene/cut_scene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/cutscene/cutscene_types.h"
#include "engine/scene/object_tree_builder.h"
#include "engine/scene/scene_error.h"

namespace hc {
namespace {

// Stands for the mission controller: records the operations a cut-scene's signals call.
class SignalRecorder : public Component {
 public:
  // The entry carries the game time so that a test can check when the signal fired. std::to_string
  // writes six decimals, so the test compares only the start of the text and tolerates a frame of
  // lateness.
  void AfterTimeLine() { calls.push_back("AfterTimeLine@" + std::to_string(Time::time())); }
  void LevelUP(float time) {
    // The cast drops the decimals, so an argument of 1 reads "LevelUP(1)" and not
    // "LevelUP(1.000000)".
    calls.push_back("LevelUP(" + std::to_string(static_cast<int>(time)) + ")");
  }
  std::vector<std::string> calls;
};

class CutSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CutSceneTest() {
    RegisterCoreTypes();
    RegisterCutSceneTypes();
    TypeBuilder<SignalRecorder>("SignalRecorder")
        .Op("AfterTimeLine", &SignalRecorder::AfterTimeLine)
        .Op("LevelUP", &SignalRecorder::LevelUP)
        .Register();
  }

  // Builds objects from scene data the way a scene file is loaded.
  void Build(const nlohmann::json& objects) {
    // The text "test scene" names the source of the data and must turn up in loading errors;
    // BadStepsNameTheirPlace looks for it.
    ObjectTreeBuilder builder(*engine.activeScene(), "test scene");
    builder.BuildList(objects, nullptr, "objects");
    builder.Finish();
  }

  // An intro: the door opens, the camera moves for 2 s, a 1 s wait, the signal, the door closes.
  void BuildIntro(bool active) {
    Build(nlohmann::json::parse(R"([
      {"name": "GameHandler", "components": [{"type": "SignalRecorder"}]},
      {"name": "Door", "active": false},
      {"name": "CutCamera"},
      {"name": "Intro", "components": [{"type": "CutScene", "fields": {"steps": [
        {"activate": "Door"},
        {"move": "CutCamera", "to": [10, 0, 0], "rotation": [0, 90, 0], "seconds": 2},
        {"wait": 1},
        {"signal": [{"target": "GameHandler", "type": "SignalRecorder", "op": "AfterTimeLine"}]},
        {"activate": "Door", "value": false}
      ]}}]}
    ])"));
    intro = GameObject::Find("Intro")->GetComponent<CutScene>();
    recorder = GameObject::Find("GameHandler")->GetComponent<SignalRecorder>();
    door = GameObject::Find("Door");
    camera = GameObject::Find("CutCamera")->transform();
    // Switched off only after the build, so that a test can change other state first, such as the
    // time scale, and then start the scene by switching it on.
    if (!active) intro->gameObject()->SetActive(false);
  }

  void Seconds(float s) {
    // Rounds to the nearest whole number of frames: 0.9 s becomes 54 and 1.05 s becomes 63.
    // Without the added 0.5f, a quotient that came out just under 54 would lose a frame.
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
  }

  Engine engine;
  CutScene* intro = nullptr;
  SignalRecorder* recorder = nullptr;
  GameObject* door = nullptr;
  Transform* camera = nullptr;
};

TEST_F(CutSceneTest, PlaysItsStepsInOrderOnGameTimeWhenEnabled) {
  BuildIntro(false);
  EXPECT_FALSE(intro->isPlaying());
  intro->gameObject()->SetActive(true);
  EXPECT_TRUE(intro->isPlaying());
  // A step that takes no time runs inside the call that starts the scene: the door is open before
  // a single frame has passed.
  EXPECT_TRUE(door->activeSelf());

  Seconds(1);
  // One second is half of the 2 s move, so the camera is halfway along x (5 of 10) and halfway
  // through its turn (45 of 90 degrees).
  EXPECT_NEAR(camera->position().x, 5, 0.1f);
  EXPECT_NEAR(camera->eulerAngles().y, 45, 1);
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(camera->position().x, 10);
  EXPECT_NEAR(camera->eulerAngles().y, 90, 1e-3f);
  Seconds(0.9f);
  // 2.95 s have passed and the signal is due after 2 s of moving plus 1 s of waiting. The next 0.1
  // s crosses that point, and the door closes and playing ends in the same stretch.
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_TRUE(door->activeSelf());

  Seconds(0.1f);
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].rfind("AfterTimeLine@3.0", 0), 0u) << recorder->calls[0];
  EXPECT_FALSE(door->activeSelf());
  EXPECT_FALSE(intro->isPlaying());
  Seconds(2);
  EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(CutSceneTest, WaitsAndMovesFollowTheTimeScale) {
  BuildIntro(false);
  Time::setTimeScale(0.5f);
  intro->gameObject()->SetActive(true);
  // At half speed 2 real seconds are 1 s of game time, the middle of the move. The signal, due at
  // 3 s of game time, falls at about 6 real seconds, between the checks at 5.9 and 6.1.
  Seconds(2);
  EXPECT_NEAR(camera->position().x, 5, 0.1f);
  Seconds(3.9f);
  EXPECT_TRUE(recorder->calls.empty());
  Seconds(0.2f);
  EXPECT_EQ(recorder->calls.size(), 1u);
  Time::setTimeScale(1);
}

TEST_F(CutSceneTest, SkipRunsTheRestAtOnce) {
  BuildIntro(true);
  Seconds(0.5f);
  ASSERT_LT(camera->position().x, 5);
  // The move is only a quarter done here. Skip puts the camera at the move's end pose, drops the
  // wait, fires the signal and closes the door, all before it returns, and leaves currentStep one
  // past the last step.
  intro->Skip();
  EXPECT_FALSE(intro->isPlaying());
  EXPECT_EQ(intro->currentStep(), intro->steps.size());
  EXPECT_FLOAT_EQ(camera->position().x, 10);
  EXPECT_NEAR(camera->eulerAngles().y, 90, 1e-3f);
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_FALSE(door->activeSelf());
  Seconds(4);
  EXPECT_EQ(recorder->calls.size(), 1u);
  EXPECT_FLOAT_EQ(camera->position().x, 10);
  // Skipping a finished scene has no effect; in particular the signal is not sent twice.
  intro->Skip();
  EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(CutSceneTest, DisablingStopsItAndPlayStartsOver) {
  BuildIntro(true);
  Seconds(1);
  intro->setEnabled(false);
  EXPECT_FALSE(intro->isPlaying());
  Seconds(4);
  EXPECT_TRUE(recorder->calls.empty());
  // Disabling leaves the camera where the move had brought it, neither finishing the move nor
  // undoing it.
  EXPECT_NEAR(camera->position().x, 5, 0.1f);

  intro->playOnEnable = false;
  intro->setEnabled(true);
  EXPECT_FALSE(intro->isPlaying());
  intro->Play();
  // Play begins again at step 0, which opens the door and completes at once, so the current step
  // is already the move at index 1. The full 3 s must then pass again before the signal.
  EXPECT_EQ(intro->currentStep(), 1u);
  Seconds(3.1f);
  EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(CutSceneTest, SignalsPassTheirArgumentAndMaySkipTheirOwnScene) {
  Build(nlohmann::json::parse(R"([
    {"name": "GameHandler", "components": [{"type": "SignalRecorder"}]},
    {"name": "Outro", "components": [{"type": "CutScene", "fields": {"steps": [
      {"wait": 0.5},
      {"signal": [{"target": "GameHandler", "type": "SignalRecorder", "op": "LevelUP", "arg": 1},
                  {"target": "Outro", "type": "CutScene", "op": "Skip"}]},
      {"wait": 5},
      {"signal": [{"target": "GameHandler", "type": "SignalRecorder", "op": "LevelUP", "arg": 2}]}
    ]}}]}
  ])"));
  auto* recorder = GameObject::Find("GameHandler")->GetComponent<SignalRecorder>();
  auto* outro = GameObject::Find("Outro")->GetComponent<CutScene>();
  Seconds(0.6f);
  // The first signal comes at 0.5 s and its second binding calls Skip while that signal is still
  // being carried out. The skip drops the 5 s wait and sends the last signal straight away, so
  // both entries exist by 0.6 s, and the later check shows that neither repeats.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"LevelUP(1)", "LevelUP(2)"}));
  EXPECT_FALSE(outro->isPlaying());
  Seconds(6);
  EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(CutSceneTest, BadStepsNameTheirPlace) {
  // Each row pairs one faulty step with a piece of the message it must cause. The message also has
  // to name the source and the "steps" field, so that the author of a scene can find the place.
  const char* cases[][2] = {
      {R"({"jump": 1})", "needs one of"},
      {R"({"wait": 1, "move": "Cam"})", "both \"wait\" and \"move\""},
      {R"({"wait": -1})", "not a number of seconds"},
      {R"({"move": "Nowhere", "to": [0, 0, 0]})", "no object at path \"Nowhere\""},
      {R"({"move": "Cam"})", "needs \"to\""},
      {R"({"activate": "Cam", "value": 1})", "not a boolean"},
      {R"({"activate": "Cam", "seconds": 1})", "has no key \"seconds\""},
      {R"({"signal": [{"target": "Cam", "type": "SignalRecorder", "op": "Fly"}]})",
       "no operation \"Fly\""},
  };
  for (const auto& [step, message] : cases) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Cam"}});
    objects.push_back(
        {{"name", "Scene"},
         {"components",
          {{{"type", "CutScene"}, {"fields", {{"steps", {nlohmann::json::parse(step)}}}}}}}});
    try {
      Build(objects);
      ADD_FAILURE() << step << " was accepted";
    } catch (const SceneError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("test scene"), std::string::npos) << what;
      EXPECT_NE(what.find("steps"), std::string::npos) << what;
      EXPECT_NE(what.find(message), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace hc
