/*
 * Drives the script runner end to end against a real engine, with a small project written to a
 * temporary folder. The fixture writes the scenes and a template, registers a probe component and
 * loads the first scene; tests then hand JSON steps to a helper that parses them and supplies a
 * callback for advancing frames. Results are read back from the report, the printed text, the
 * probe's counters and the live objects. Frames advance only through that callback, so the frame
 * count shows exactly how long a step took. The order of setup matters: files come before the
 * loads that read them, and the probe type before the scene that uses it.
 */
#include "app/automation.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/engine_modules.h"
#include "engine/core/find_objects.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"

namespace hc::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A fixed step lets the tests turn seconds into whole frames: a hold of 0.5 s is 30 frames and a
// wait of 1.5 s is 90.
constexpr float kFrame = 1.0f / 60.0f;

// A test-only component: fields of every kind, operations of every argument kind, and what it
// saw of the input.
class Probe : public Component {
 public:
  int count = 0;
  float speed = 1.5f;
  std::string label = "start";
  Vec3 offset{1, 2, 3};
  Ref<GameObject> target;
  // One value for the whole class, so a script can set it without naming an object, and it
  // survives from one test to the next unless reset.
  static int shared;

  // Registered below as a property with a getter and no setter, which gives the tests a read-only
  // member to try to write.
  int updates = 0;
  int framesKeyHeld = 0;
  int framesBothKeysHeld = 0;  // F and Space together
  int mouseDowns = 0;
  // Keeps the peak, because the axis is back at zero by the time a test looks at it.
  float maxAxis = 0;
  std::string typed;

  // The bool results are added as 0 or 1. GetKey counts each frame the key is down, while
  // GetMouseButtonDown counts presses, so a button held for several frames adds 1.
  void Update() override {
    ++updates;
    framesKeyHeld += Input::GetKey(KeyCode::F);
    framesBothKeysHeld += Input::GetKey(KeyCode::F) && Input::GetKey(KeyCode::Space);
    mouseDowns += Input::GetMouseButtonDown(0);
    maxAxis = std::max(maxAxis, Input::GetAxisRaw("Horizontal"));
    typed += Input::inputString();
  }
  void Add(int n) { count += n; }
  void Rename(std::string text) { label = std::move(text); }
  // Takes an object pointer, so a script's text argument has to be resolved from a path such as
  // "Root/PlayButton" before the call.
  void Aim(GameObject* go) { target = go; }
  // The new scene is not in place when this returns; the wait test needs one more frame before it
  // sees "Next".
  void GoNext() { SceneManager::LoadScene("Next"); }
};
int Probe::shared = 7;

// Builds a fresh project, engine and scene per test. Members start with no frame limit and no
// screenshot callback, and a test sets either one before calling Run.
class Automation : public ::testing::Test {
 protected:
  Automation() {
    // The process id and the test name together keep folders apart when several tests or test
    // processes run at once.
    root = fs::temp_directory_path() / ("hc-app-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "data");
    fs::create_directories(root / "templates");
    // The count of 2 differs from the probe's default of 0, so a spawned object shows that the
    // template's fields were applied.
    Write("templates/Target.json", R"({"name": "Target", "components": [{"type": "Probe", "fields": {"count": 2}}]})");
    Write("build.json", R"({"scenes": ["Start", "Next"]})");
    // Two active probes with different labels show which object a step picks. The inactive Panel
    // can be reached by path, PlayButton adds 5 to Root's count when clicked, and LockedButton
    // must refuse a click.
    Write("scenes/Start.json", R"({"objects": [
      {"name": "Root", "components": [{"type": "Probe"}], "children": [
        {"name": "Panel", "active": false, "components": [{"type": "Probe", "fields": {"label": "hidden"}}]},
        {"name": "PlayButton", "components": [{"type": "Button", "fields": {
          "onClick": [{"target": "Root", "type": "Probe", "op": "Add", "arg": 5}]}}]},
        {"name": "LockedButton", "components": [{"type": "Button", "fields": {"interactable": false}}]}]},
      {"name": "Other", "components": [{"type": "Probe", "fields": {"label": "other"}}]}
    ]})");
    Write("scenes/Next.json", R"({"objects": [{"name": "NextRoot"}]})");
    Assets::SetRoot(root);
    EXPECT_TRUE(BuildList::Load());
    DataFolder::Set(root / "data");
    // Closed after the data folder has changed, so values from an earlier test do not carry over.
    // The dump test depends on this, since it expects exactly the two prefs it sets.
    Prefs::Close();
    // Undoes what an earlier test in the same process may have written, such as the 42 set by the
    // action test.
    Probe::shared = 7;

    modules = InstallEngineModules(engine);
    // The names given here are the ones that scene files and script steps use. "weight" and "Fly"
    // are left out, and the tests rely on their being unknown.
    TypeBuilder<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("target", &Probe::target)
        .StaticField("shared", &Probe::shared)
        .Property("updates", [](const Probe& p) { return p.updates; })
        .Op("Add", &Probe::Add)
        .Op("Rename", &Probe::Rename)
        .Op("Aim", &Probe::Aim)
        .Op("GoNext", &Probe::GoNext)
        .Register();
    // Comes after the registration because Start.json contains Probe components. The call returns
    // an error text, and an empty one means the scene loaded.
    EXPECT_EQ(SceneManager::LoadSceneNow("Start"), "");
  }
  ~Automation() override { fs::remove_all(root); }

  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next line reads it. The parent folder must already exist.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  // Wraps a JSON array of steps into a script named "test.json", the name that begins each failure
  // line. It may be called several times in one test: the scene and framesRun carry on, while the
  // report and the printed text are new.
  ScriptReport Run(const std::string& steps) {
    auto script = ParseScript(Json::parse(R"({"steps": )" + steps + "}"), "test.json");
    // ASSERT cannot be used in a function that returns a value, so a parse error is recorded here
    // and an empty report is returned by hand.
    EXPECT_TRUE(script) << script.Error();
    if (!script) return {};
    AutomationHost host{modules->scriptedInput, Input::Current(), kFrame, [this](std::string* why) {
                          // Checked before the frame runs, so a limit of 5 lets exactly five
                          // frames through and refuses the sixth. The text put in why ends up in
                          // the failure lines.
                          if (frameLimit && framesRun >= *frameLimit) {
                            *why = "the frame limit was reached";
                            return false;
                          }
                          engine.Frame(kFrame);
                          ++framesRun;
                          return true;
                        }};
    host.screenshot = screenshot;
    std::ostringstream out;
    ScriptReport report = RunScript(script.Value(), host, out);
    printed = out.str();
    return report;
  }

  // Looks the object up afresh at each call and does not check for null, so it may be used only
  // while a scene with a "Root" object is loaded.
  Probe* RootProbe() { return GameObject::Find("Root")->GetComponent<Probe>(); }

  fs::path root;
  Engine engine;
  // Made from the engine and declared after it, so it is destroyed first, while the engine still
  // exists.
  std::unique_ptr<EngineModules> modules;
  std::optional<std::int64_t> frameLimit;
  std::function<Status(const fs::path&)> screenshot;  // none: a headless run
  std::int64_t framesRun = 0;
  std::string printed;
};

// Pairs passing and failing forms of the expectations. Numbers match within a small tolerance:
// 1.50009 is accepted for a speed of 1.5. An unset pref is not the same as 0, and a missing object
// is not the same as an inactive one.
TEST_F(Automation, EachExpectationPassesAndFails) {
  Prefs::SetInt("Coins", 600);
  Prefs::SetFloat("Volume", 0.5f);
  Prefs::SetString("Mode", "CityMissions");
  WriteFileAtomic(root / "data" / "CityMissions.dat", "x");
  ScriptReport report = Run(R"([
    {"expect": {"scene": "Start"}},
    {"expect": {"scene": "Next"}},
    {"expect": {"pref": "Coins", "int": 600}},
    {"expect": {"pref": "Coins", "int": 500}},
    {"expect": {"pref": "Volume", "float": 0.50005}},
    {"expect": {"pref": "Mode", "int": 1}},
    {"expect": {"pref": "Gems", "int": 0}},
    {"expect": {"active": "Root/Panel", "value": false}},
    {"expect": {"active": "Root/Panel"}},
    {"expect": {"active": "Root/Missing", "value": false}},
    {"expect": {"field": {"type": "Probe", "name": "speed"}, "value": 1.50009}},
    {"expect": {"field": {"type": "Probe", "name": "offset"}, "value": [1, 2, 3.00001]}},
    {"expect": {"field": {"type": "Probe", "name": "label"}, "value": "other"}},
    {"expect": {"field": {"type": "Probe", "object": "Other", "name": "label"}, "value": "other"}},
    {"expect": {"field": {"type": "Probe", "object": "Root/Panel", "name": "label"}, "value": "hidden"}},
    {"expect": {"field": {"type": "Probe", "name": "speed"}, "min": 1, "max": 2}},
    {"expect": {"field": {"type": "Probe", "name": "speed"}, "min": 2}},
    {"expect": {"field": {"type": "Probe", "name": "label"}, "max": 2}},
    {"expect": {"field": {"type": "Probe", "name": "shared"}, "value": 7}},
    {"expect": {"field": {"type": "Probe", "name": "weight"}, "value": 7}},
    {"expect": {"field": {"type": "Engine", "name": "x"}, "value": 7}},
    {"expect": {"file": "CityMissions.dat"}},
    {"expect": {"file": "Mission.dat", "exists": true}},
    {"expect": {"file": "Mission.dat", "exists": false}},
    {"expect": {"field": {"type": "Probe", "name": "offset"}, "index": 2, "min": 2.5}},
    {"expect": {"field": {"type": "Probe", "name": "offset"}, "index": 3, "min": 2.5}}
  ])");
  const std::string data = (root / "data").string();
  // Step indices start at 0. In steps[12] no object is named, so the first probe, Root's, is read
  // and its label is "start"; steps[13] names Other and passes. In steps[25] index 3 is past the
  // three elements of offset.
  EXPECT_EQ(report.failures, (std::vector<std::string>{
      "test.json: steps[1] expect: scene is \"Start\", expected \"Next\"",
      "test.json: steps[3] expect: pref \"Coins\" is int 600, expected int 500",
      "test.json: steps[5] expect: pref \"Mode\" is text \"CityMissions\", expected int 1",
      "test.json: steps[6] expect: pref \"Gems\" is not set, expected int 0",
      "test.json: steps[8] expect: \"Root/Panel\" is inactive, expected active",
      "test.json: steps[9] expect: no object at \"Root/Missing\"",
      "test.json: steps[12] expect: Probe.label is \"start\", expected \"other\"",
      "test.json: steps[16] expect: Probe.speed is 1.5, expected at least 2",
      "test.json: steps[17] expect: Probe.label is \"start\", expected a number at most 2",
      "test.json: steps[19] expect: Probe has no field \"weight\"",
      "test.json: steps[20] expect: no component type \"Engine\" is registered",
      "test.json: steps[22] expect: file \"Mission.dat\" is missing in the data folder " + data,
      "test.json: steps[25] expect: Probe.offset is [1.0,2.0,3.0], which has no element 3"}));
  // All 26 steps are counted, which shows that a failed expectation does not stop the script.
  EXPECT_EQ(report.steps, 26);
  EXPECT_EQ(report.passed, 13);
  EXPECT_EQ(report.failed, 13);
  EXPECT_FALSE(report.Ok());
  // Each failure is printed as it happens, the summary last.
  std::string expected;
  for (const auto& line : report.failures) expected += line + "\n";
  EXPECT_EQ(printed, expected + "script: 26 steps, 13 passed, 13 failed\n");
  // Expectations are judged at once, without advancing the game.
  EXPECT_EQ(framesRun, 0);
}

// Checks the results through the engine's own objects as well as through expect steps, so a fault
// shared by the script's reading and writing would still show.
TEST_F(Automation, ActionStepsChangeTheGame) {
  ScriptReport report = Run(R"([
    {"set_pref": {"key": "Coins", "int": 100}},
    {"set_pref": {"key": "Volume", "float": 0.25}},
    {"set_pref": {"key": "Mode", "text": "CargoMissions"}},
    {"set": {"type": "Probe", "name": "speed", "value": 9}},
    {"set": {"type": "Probe", "object": "Root/Panel", "name": "label", "value": "shown"}},
    {"set": {"type": "Probe", "name": "target", "value": "Other"}},
    {"set": {"type": "Probe", "name": "shared", "value": 42}},
    {"call": {"type": "Probe", "op": "Add", "arg": 3}},
    {"call": {"object": "Other", "type": "Probe", "op": "Rename", "arg": "renamed"}},
    {"call": {"object": "Other", "type": "Probe", "op": "Aim", "arg": "Root/PlayButton"}},
    {"click": "Root/PlayButton"},
    {"expect": {"pref": "Coins", "int": 100}},
    {"expect": {"field": {"type": "Probe", "name": "count"}, "value": 8}}
  ])");
  EXPECT_TRUE(report.Ok()) << printed;
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(Prefs::GetString("Mode"), "CargoMissions");
  Probe* probe = RootProbe();
  EXPECT_FLOAT_EQ(probe->speed, 9);
  // The script gave the text "Other", which was resolved to the live object of that name for the
  // reference field.
  EXPECT_EQ(probe->target.get(), GameObject::Find("Other"));
  EXPECT_EQ(probe->count, 8);  // 3 by the call, 5 by the button's binding
  EXPECT_EQ(Probe::shared, 42);
  auto* other = GameObject::Find("Other")->GetComponent<Probe>();
  EXPECT_EQ(other->label, "renamed");
  EXPECT_EQ(other->target.get(), GameObject::Find("Root/PlayButton"));
  // The inactive panel was reached through its path.
  GameObject* panel = GameObject::Find("Root")->transform()->Find("Panel")->gameObject();
  EXPECT_EQ(panel->GetComponent<Probe>()->label, "shown");
  // Even the click took effect without a frame, so the count was already 8 when the next step read
  // it.
  EXPECT_EQ(framesRun, 0);
}

TEST_F(Automation, SpawnPlacesATemplateUnderItsNameAndRefusesAnUnknownOne) {
  ScriptReport report = Run(R"([
    {"spawn": {"template": "Target", "name": "Dummy", "position": [1, 2, 3], "rotation": [0, 90, 0]}},
    {"spawn": {"template": "Target"}},
    {"expect": {"field": {"object": "Dummy", "type": "Probe", "name": "count"}, "value": 2}},
    {"spawn": {"template": "Nowhere"}}
  ])");
  // Stops the test unless there is exactly one failure, since the next line indexes the list.
  ASSERT_EQ(report.failed, 1) << printed;
  EXPECT_NE(report.failures[0].find("steps[3] spawn: template \"Nowhere\" could not be placed"), std::string::npos)
      << report.failures[0];
  GameObject* dummy = GameObject::Find("Dummy");
  ASSERT_NE(dummy, nullptr);
  EXPECT_NEAR(Distance(dummy->transform()->position(), Vec3(1, 2, 3)), 0, 1e-5f);
  // A turn of 90 degrees about y takes forward from +z to +x.
  EXPECT_NEAR(Distance(dummy->transform()->forward(), Vec3(1, 0, 0)), 0, 1e-5f);
  // The second spawn gave no name, so the object keeps the one in its template.
  EXPECT_NE(GameObject::Find("Target"), nullptr);
}

TEST_F(Automation, FailedActionsSayWhatWasWrong) {
  // Each error is a fragment to be found in the failure line, so the step prefix need not be
  // repeated. Naming a missing object is an error even for the static field "shared", which needs
  // no object.
  const struct {
    const char* step;
    const char* error;
  } cases[] = {
      {R"({"set": {"type": "Probe", "name": "updates", "value": 1}})", "Probe.updates is read-only"},
      {R"({"set": {"type": "Probe", "name": "speed", "value": "fast"}})", "Probe.speed was not set to \"fast\""},
      {R"({"set": {"type": "Probe", "name": "target", "value": "Nowhere"}})", "no object at path \"Nowhere\""},
      {R"({"set": {"type": "Probe", "object": "Nowhere", "name": "shared", "value": 1}})", "no object at \"Nowhere\""},
      {R"({"call": {"type": "Probe", "op": "Fly"}})", "Probe has no operation \"Fly\""},
      {R"({"call": {"type": "Probe", "op": "Add", "arg": "many"}})", "Probe.Add: argument is not an int"},
      {R"({"call": {"type": "Probe", "op": "Aim", "arg": "Nowhere"}})", "no object at \"Nowhere\" for the argument"},
      {R"({"call": {"type": "Button", "object": "Other", "op": "Click"}})", "no Button on \"Other\""},
      {R"({"call": {"type": "Transformer", "op": "Click"}})", "no component type \"Transformer\" is registered"},
      {R"({"click": "Root/LockedButton"})", "not interactable"},
      {R"({"click": "Root/Nowhere"})", "Root/Nowhere"},
      {R"({"click": "Other"})", "no Button"},
      {R"({"axis": {"name": "Jump", "value": 1}})", "no input axis \"Jump\""},
      {R"({"screenshot": "shot.png"})", "a headless run draws nothing, so \"shot.png\" was not written"},
  };
  for (const auto& c : cases) {
    ScriptReport report = Run(std::string("[") + c.step + "]");
    ASSERT_EQ(report.failed, 1) << c.step;
    EXPECT_NE(report.failures[0].find(c.error), std::string::npos) << report.failures[0];
  }
  // Neither the refused Add nor the failed clicks may have changed anything on the way to their
  // errors.
  EXPECT_EQ(RootProbe()->count, 0);
}

TEST_F(Automation, InputStepsLastUntilTheirHoldIsReleased) {
  ScriptReport report = Run(R"([
    {"key": "F", "hold": 0.5},
    {"mouse": {"button": 0, "x": 0.5, "y": 0.5, "hold": 0.1}},
    {"axis": {"name": "Horizontal", "value": 0.75, "hold": 0.2}},
    {"text": "p"}
  ])");
  EXPECT_TRUE(report.Ok()) << printed;
  Probe* probe = RootProbe();
  EXPECT_EQ(probe->framesKeyHeld, 30);
  // The button was down for 6 frames but was pressed once.
  EXPECT_EQ(probe->mouseDowns, 1);
  EXPECT_FLOAT_EQ(probe->maxAxis, 0.75f);
  EXPECT_EQ(probe->typed, "p");
  // Script positions are fractions of the screen: 0.5 of 1280 by 720 gives 640 and 360.
  EXPECT_EQ(Input::mousePosition(), glm::vec2(640, 360));
  // Each hold ends with its release frame, so the next step starts with the input up; typed
  // text lasts one frame.
  EXPECT_EQ(framesRun, 31 + 7 + 13 + 1);
}

TEST_F(Automation, HoldsThatDoNotWaitRunBesideLaterStepsUntilReleased) {
  ScriptReport report = Run(R"([
    {"key": "F", "wait": false},
    {"axis": {"name": "Horizontal", "value": 0.75, "wait": false}},
    {"key": "Space", "hold": 0.1},
    {"frames": 3},
    {"release": "F"},
    {"release": {"axis": "Horizontal"}},
    {"mouse": {"button": 1, "hold": 0.2, "wait": false}},
    {"release": "Mouse1"},
    {"frames": 40},
    {"release": "F"},
    {"release": {"axis": "Vertical"}}
  ])");
  // F was already let go by steps[4], and Vertical was never held. Releasing either is reported as
  // a failure instead of being ignored.
  EXPECT_EQ(report.failures, (std::vector<std::string>{"test.json: steps[9] release: key \"F\" is not held",
                                                       "test.json: steps[10] release: axis \"Vertical\" is not held"}));
  Probe* probe = RootProbe();
  // F went down with the first frame and up the frame after its release; the waiting Space
  // step lasted its own 6 frames and its release frame only.
  EXPECT_EQ(probe->framesKeyHeld, 10);
  EXPECT_EQ(probe->framesBothKeysHeld, 6);
  EXPECT_FLOAT_EQ(probe->maxAxis, 0.75f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  // Its hold of 0.2 s would last 12 frames, but the release step ended it early.
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(modules->scriptedInput.Busy());
  // Steps with "wait" false and release steps take no frames themselves; the 7 are Space's 6 held
  // frames and its release frame.
  EXPECT_EQ(framesRun, 7 + 3 + 40);
}

// The expected 100 updates are the 90 frames of the 1.5 s wait plus the 10 that follow.
TEST_F(Automation, WaitsCountRealFramesAndUntilGivesUpAtItsTimeout) {
  ScriptReport report = Run(R"([
    {"wait": 1.5},
    {"frames": 10},
    {"expect": {"field": {"type": "Probe", "name": "updates"}, "value": 100}},
    {"call": {"type": "Probe", "op": "GoNext"}},
    {"until": {"scene": "Next"}, "timeout": 1},
    {"until": {"active": "NextRoot/Door"}, "timeout": 0.5}
  ])");
  EXPECT_EQ(report.failures, std::vector<std::string>{
      "test.json: steps[5] until: timed out after 0.5 s: no object at \"NextRoot/Door\""});
  // The scene change took 1 frame, well inside its timeout of 1 s, so until stops as soon as its
  // condition holds. The last step used its full 0.5 s, or 30 frames.
  EXPECT_EQ(framesRun, 90 + 10 + 1 + 30);
  EXPECT_EQ(report.Summary(), "script: 6 steps, 5 passed, 1 failed");
}

TEST_F(Automation, StepsLeftWhenTheRunEndsCountAsFailed) {
  // The first step uses 3 frames, which leaves 2 of the 60 that the wait needs.
  frameLimit = 5;
  ScriptReport report = Run(R"([{"frames": 3}, {"wait": 1}, {"expect": {"scene": "Start"}}])");
  // The interrupted step and the one never started are worded differently, but both count as
  // failed. The last would have passed had it run.
  EXPECT_EQ(report.failures, (std::vector<std::string>{
      "test.json: steps[1] wait: not finished: the frame limit was reached",
      "test.json: steps[2] expect: not run: the frame limit was reached"}));
  EXPECT_EQ(report.Summary(), "script: 3 steps, 1 passed, 2 failed");
}

TEST_F(Automation, DumpWritesTheStateInTreeOrder) {
  Prefs::SetInt("Coins", 250);
  Prefs::SetString("Mode", "CityMissions");
  // Half speed separates the two clocks: 6 frames make 0.1 s of real time but 0.05 s of game time.
  engine.clock().timeScale = 0.5f;
  ScriptReport report = Run(R"([{"frames": 6}, {"dump": "state.json"}, {"expect": {"file": "state.json"}}])");
  ASSERT_TRUE(report.Ok()) << printed;
  auto text = ReadTextFile(root / "data" / "state.json");
  ASSERT_TRUE(text) << text.Error();
  Json dump = Json::parse(text.Value());
  EXPECT_EQ(dump["scene"], "Start");
  EXPECT_NEAR(dump["realtime"].get<double>(), 0.1, 1e-6);
  EXPECT_NEAR(dump["time"].get<double>(), 0.05, 1e-6);
  EXPECT_EQ(dump["timeScale"], 0.5);
  EXPECT_EQ(dump["prefs"], (Json{{"Coins", 250}, {"Mode", "CityMissions"}}));
  std::vector<std::string> paths;
  for (const auto& o : dump["objects"]) paths.push_back(o["path"]);
  // A parent comes before its children, siblings keep their order in the scene file, and the
  // inactive Panel is listed too.
  EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Panel", "Root/PlayButton", "Root/LockedButton", "Other"}));
  const Json& rootObject = dump["objects"][0];
  EXPECT_EQ(rootObject["name"], "Root");
  EXPECT_EQ(rootObject["tag"], "Untagged");
  EXPECT_EQ(rootObject["layer"], 0);
  EXPECT_EQ(rootObject["active"], true);
  EXPECT_EQ(rootObject["position"], (Json{0, 0, 0}));
  EXPECT_EQ(dump["objects"][1]["active"], false);
  // The scene file names one component; the Transform that comes with the object is the other, and
  // is listed first.
  ASSERT_EQ(rootObject["components"].size(), 2u);
  EXPECT_EQ(rootObject["components"][0]["type"], "Transform");
  const Json& probe = rootObject["components"][1];
  EXPECT_EQ(probe["type"], "Probe");
  EXPECT_EQ(probe["enabled"], true);
  EXPECT_EQ(probe["fields"]["label"], "start");
  EXPECT_EQ(probe["fields"]["shared"], 7);
  // Read-only properties and static fields are dumped beside ordinary fields.
  EXPECT_EQ(probe["fields"]["updates"], 6);
  EXPECT_EQ(probe["fields"]["target"], nullptr);
}

TEST_F(Automation, ScreenshotsAreWrittenInTheDataFolderByWhoeverShowsTheFrames) {
  std::vector<fs::path> written;
  // Stands in for a renderer: it records each path it is asked for, then fails for one file name
  // and writes a few bytes for the others.
  screenshot = [&](const fs::path& file) {
    written.push_back(file);
    if (file.filename() == "full.png") return Status::Failure("screenshot " + file.string() + ": the disk is full");
    return WriteFileAtomic(file, "png");
  };
  fs::path absolute = root / "elsewhere.png";
  ScriptReport report = Run(R"([{"screenshot": "shots/menu.png"}, {"screenshot": ")" + absolute.string() +
                            R"("}, {"screenshot": "full.png"}])");
  EXPECT_EQ(report.passed, 2);
  ASSERT_EQ(report.failed, 1);
  EXPECT_NE(report.failures[0].find("steps[2] screenshot: screenshot"), std::string::npos) << report.failures[0];
  EXPECT_NE(report.failures[0].find("the disk is full"), std::string::npos) << report.failures[0];
  // Relative names are resolved against the data folder, while an absolute path is used unchanged.
  // The failed request is listed as well, because the path is recorded before the callback fails.
  EXPECT_EQ(written, (std::vector<fs::path>{root / "data" / "shots" / "menu.png", absolute, root / "data" / "full.png"}));
  EXPECT_TRUE(fs::exists(root / "data" / "shots" / "menu.png")) << "the folder is made first";
}

}  // namespace
}  // namespace hc::app
