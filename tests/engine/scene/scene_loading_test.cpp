/*
 * Loads scenes, templates and settings records from JSON files in a temporary folder and checks
 * the objects that come out. The fixture registers the types, writes a small project and loads its
 * build list; a test then loads a scene at once, requests one for the end of a frame, or builds a
 * template by hand. The Door component records its wake-ups, openings and destructions, partly in
 * static state that the fixture resets for each test. Failing input has to leave the running scene
 * as it was and give an error that names the place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/find_objects.h"
#include "engine/core/type_registry.h"
#include "engine/platform/log.h"
#include "engine/scene/build_list.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/object_tree_builder.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/temp_folder.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

// Used to write JSON nested far deeper than the parser accepts.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Door::Awake appends here. The fixture clears it before each test, and a test that cares only
// about later wake-ups clears it again.
std::vector<std::string> awakeOrder;

class Door : public Component {
 public:
  int opened = 0;
  float speed = 0;
  Ref<GameObject> frame;
  Event<> onOpen;
  static int destroyed;
  // Writes down the frame's name as seen at this moment, which shows whether the reference was
  // already resolved when Awake ran.
  void Awake() override { awakeOrder.push_back(name() + " awake, frame " + (frame ? frame->name() : "none")); }
  // Counts itself first and then runs the bindings, which in First.json add 10 more through
  // OpenBy.
  void Open() { ++opened; onOpen.Invoke(); }
  void OpenBy(int n) { opened += n; }
  // Counted in a static, since the total has to outlive the doors themselves.
  void OnDestroy() override { ++destroyed; }
};
int Door::destroyed = 0;

// Registered for its fields, as base classes are, but no component on its own.
class Hinge : public Component {
 public:
  // Pure virtual, so no Hinge can be created; a scene that names the type has to be refused.
  virtual void Swing() = 0;
};

// A plain record and no component: Describe lists the fields that a file under resources may set.
struct Tuning {
  float GlobalVolume = 1;
  std::string title;
  static void Describe(RecordBuilder<Tuning>& b) {
    b.Field("GlobalVolume", &Tuning::GlobalVolume).Field("title", &Tuning::title);
  }
};

class SceneFiles : public ::testing::Test {
 protected:
  // The order matters: the types are registered before a scene can name them, and the root is set
  // and build.json written before BuildList::Load reads it.
  SceneFiles() {
    RegisterCoreTypes();
    TypeBuilder<Door>("Door")
        .Field("speed", &Door::speed)
        .Field("frame", &Door::frame)
        .Field("onOpen", &Door::onOpen)
        .Op("Open", &Door::Open)
        .Op("OpenBy", &Door::OpenBy)
        .Register();
    TypeBuilder<Hinge>("Hinge").Register();
    root = temp.Path();
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    fs::create_directories(root / "resources");
    Assets::SetRoot(root);
    // A scene's place in this list is its build index: First is 0, Second 1 and Broken 2.
    Write("build.json", R"({"scenes": ["First", "Second", "Broken"]})");
    // "Frame/Hinge" is a path from the top of the scene to a child object that happens to be
    // called Hinge; it has nothing to do with the component type of that name.
    Write("scenes/First.json", R"({"objects": [
      {"name": "Frame", "children": [{"name": "Hinge"}]},
      {"name": "Door", "position": [1, 2, 3], "components": [
        {"type": "Door", "fields": {"speed": 2.5, "frame": "Frame/Hinge",
          "onOpen": [{"target": "Door", "type": "Door", "op": "OpenBy", "arg": 10}]}}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Door"}]}
    ]})");
    Write("scenes/Second.json", R"({"objects": [{"name": "Car", "template": "Car", "position": [5, 0, 0]}]})");
    // The leading "./" makes the path start at the object itself, so each instance finds its own
    // Body.
    Write("templates/Car.json", R"({"name": "Car", "components": [{"type": "Door", "fields": {"frame": "./Body"}}],
      "children": [{"name": "Body"}]})");
    Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Door", "fields": {"speed": "fast"}}]}]})");
    EXPECT_TRUE(BuildList::Load());
    awakeOrder.clear();
    Door::destroyed = 0;
  }

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a loader opens the file. A file already there is replaced.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  hc::testing::TempFolder temp;
  fs::path root;
  Engine engine;
};

TEST_F(SceneFiles, BuildsObjectsFieldsReferencesAndBindings) {
  // LoadSceneNow returns the error text, which is empty on success.
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  auto* door = FindObjectOfType<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_FLOAT_EQ(door->speed, 2.5f);
  EXPECT_EQ(door->transform()->position(), Vec3(1, 2, 3));
  EXPECT_EQ(door->frame->name(), "Hinge");
  // Fields are set before any Awake runs; the inactive object has not woken.
  EXPECT_EQ(awakeOrder, std::vector<std::string>{"Door awake, frame Hinge"});
  door->Open();
  // One from Open itself and 10 from the binding.
  EXPECT_EQ(door->opened, 11);
  EXPECT_EQ(engine.activeScene()->buildIndex(), 0);
}

TEST_F(SceneFiles, TemplateReferencesResolveInsideTheInstance) {
  ASSERT_EQ(SceneManager::LoadSceneNow("Second"), "");
  auto* door = FindObjectOfType<Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->frame->name(), "Body");
  EXPECT_EQ(door->transform()->position(), Vec3(5, 0, 0));
}

TEST_F(SceneFiles, SwitchHappensAtEndOfFrameAndDestroysTheOldScene) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  // This only files a request: First stays active until the frame below has run.
  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_EQ(Door::destroyed, 1);  // the woken door of First; the hidden one never woke
  EXPECT_EQ(GameObject::Find("Frame"), nullptr);
  SceneManager::LoadScene(0);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
}

TEST_F(SceneFiles, MalformedFilesNameTheFileAndPlaceAndKeepTheRunningScene) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  // The reference turns false if its door is destroyed, so it shows whether the running scene
  // survived each failed load.
  Ref<Door> door(FindObjectOfType<Door>());
  struct Case { std::string text, expected; };
  // The places are exact. In the nesting case the opening text takes 13 characters and 2 levels,
  // and each repeat takes 14 characters and 2 levels. After 127 repeats that is 2 + 254 = 256
  // levels and 13 + 1778 = 1791 characters, so the brace at column 1792 is the first one too deep.
  const Case cases[] = {
      {R"({"objects": [{"name": "X", "components": [{"type": "Door", "fields": {"speed": "fast"}}]}]})",
       "objects[0].components[0].fields.speed: expected a number"},
      {R"({"objects": [ {"name": "X"}, ]})", "malformed JSON at line 1"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "unknown component type \"Nope\""},
      {R"({"objects": [{"name": "X", "components": [{"type": "Hinge"}]}]})",
       "at objects[0].components[0]: \"Hinge\" is an abstract type: name one of its kinds"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Door", "fields": {"frame": "Missing"}}]}]})",
       "no object at path \"Missing\""},
      {R"({"objects": [{"name": "X", "colour": 1}]})", "objects[0]: unknown key \"colour\""},
      {R"({"objects": [{"name": "X", "template": "Ghost"}]})", "template \"Ghost\""},
      {R"({"objects": [{"name": "X", "components": [{"type": "Door", "fields": {"onOpen": [{"target": "X", "type": "Door", "op": "Fly"}]}}]}]})",
       "Door has no operation \"Fly\""},
      {R"({"objects": [{"name": "X", "tag": 5}]})", "scenes/Broken.json at objects[0].tag: expected a text, got 5"},
      {R"({"objects": [{"name": "X", "layer": 32}]})", "at objects[0].layer: expected a whole number from 0 to 31, got 32"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Door", "enable": false}]}]})",
       "at objects[0].components[0]: unknown key \"enable\""},
      {R"({"objects": [{"name": "X", "overrides": [{"type": "Door", "feilds": {}}]}]})",
       "at objects[0].overrides[0]: unknown key \"feilds\""},
      {R"({"objects": [{"name": "X", "position": [0, 1e400, 0]}]})",
       "scenes/Broken.json: malformed JSON at line 1, column 44: the number 1e400 is beyond the range of a double"},
      {R"({"objects": [)" + Repeated(R"({"children": [)", 8000),
       "malformed JSON at line 1, column 1792: nested deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same file, which is in the build list, so the request gets as far
    // as reading it and fails on its content.
    Write("scenes/Broken.json", c.text);
    SceneManager::LoadScene("Broken");
    engine.Frame(1 / 60.0f);
    EXPECT_NE(SceneManager::lastError().find("scenes/Broken.json"), std::string::npos) << SceneManager::lastError();
    EXPECT_NE(SceneManager::lastError().find(c.expected), std::string::npos) << SceneManager::lastError();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_TRUE(door);
  }
  // Frame, Door and Hidden: the failed loads left no half-built objects behind.
  EXPECT_EQ(engine.activeScene()->GetRootGameObjects().size(), 3u);
}

TEST_F(SceneFiles, UnknownSceneNameOrPositionIsRefused) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  SceneManager::LoadScene("Elsewhere");
  SceneManager::LoadScene(99);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  // Both requests are refused, and the last error is about the later one: the list has three
  // scenes, so 99 is out of range.
  EXPECT_NE(SceneManager::lastError().find("99"), std::string::npos);
}

TEST_F(SceneFiles, BackgroundLoadWaitsForActivation) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  auto op = SceneManager::LoadSceneAsync("Second");
  // While activation is held back, progress stops at 0.9 and the loaded scene waits.
  op->allowSceneActivation = false;
  // The limit of 200 frames keeps the test from hanging if the load never gets that far.
  for (int i = 0; i < 200 && op->progress() < 0.9f; ++i) engine.Frame(1 / 60.0f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // Five more frames show that the waiting scene does not take over by itself.
  for (int i = 0; i < 5; ++i) engine.Frame(1 / 60.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  engine.Frame(1 / 60.0f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST_F(SceneFiles, ReloadingTheActiveSceneBuildsItAfresh) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  Ref<Door> before(FindObjectOfType<Door>());
  SceneManager::LoadScene(engine.activeScene()->buildIndex());
  engine.Frame(1 / 60.0f);
  // The old door is gone and another is found, so the scene was rebuilt and not merely kept.
  EXPECT_FALSE(before);
  EXPECT_NE(FindObjectOfType<Door>(), nullptr);
}

TEST_F(SceneFiles, SettingsRecordsByName) {
  Write("resources/Tuning.json", R"({"type": "Tuning", "fields": {"GlobalVolume": 0.25, "title": "x"}})");
  Write("resources/Other.json", R"({"type": "SomethingElse", "fields": {}})");
  Write("resources/Damaged.json", R"({"type": "Tuning", "fields": {"GlobalVolume": "loud"}})");
  // The first argument names the file under resources, the second the record type the file must
  // declare.
  auto t = Resources::Load<Tuning>("Tuning", "Tuning");
  ASSERT_TRUE(t);
  EXPECT_FLOAT_EQ(t->GlobalVolume, 0.25f);
  // The result is empty for a file of another type, a missing file, a field of the wrong kind, and
  // a name that leads out of the resources folder.
  EXPECT_FALSE(Resources::Load<Tuning>("Other", "Tuning"));
  EXPECT_FALSE(Resources::Load<Tuning>("Missing", "Tuning"));
  EXPECT_FALSE(Resources::Load<Tuning>("Damaged", "Tuning"));
  EXPECT_FALSE(Resources::Load<Tuning>("../scenes/First", "Tuning"));
}

TEST_F(SceneFiles, TemplatesInstantiateAtRunTimeUnderAParent) {
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  GameObject* parent = GameObject::Find("Frame");
  ObjectTreeBuilder builder(*engine.activeScene(), "templates/Car.json");
  GameObject* car = builder.BuildTemplate("Car", parent->transform());
  // The reference and the wake-up are checked only after Finish, the closing step of a build.
  builder.Finish();
  EXPECT_EQ(car->transform()->parent(), parent->transform());
  EXPECT_EQ(car->GetComponent<Door>()->frame->name(), "Body");
  // Only the last entry counts here, since the door of First woke earlier.
  EXPECT_EQ(awakeOrder.back(), "Car awake, frame Body");
}

TEST_F(SceneFiles, ATemplateStartsFromAnotherAndACircleOfThemIsRefused) {
  // The derived template keeps its base's components and children, adds its own and renames;
  // the base's reference into its own tree resolves in the derived instance.
  Write("templates/Hatchback.json",
        R"({"template": "Car", "name": "Hatchback", "children": [{"name": "Spoiler"}]})");
  // LoopA starts from LoopB, which starts from LoopA again, so following the chain would never
  // end.
  Write("templates/LoopA.json", R"({"template": "LoopB"})");
  Write("templates/LoopB.json", R"({"template": "LoopA"})");
  ASSERT_EQ(SceneManager::LoadSceneNow("First"), "");
  ObjectTreeBuilder builder(*engine.activeScene(), "templates/Hatchback.json");
  GameObject* car = builder.BuildTemplate("Hatchback", nullptr);
  builder.Finish();
  EXPECT_EQ(car->name(), "Hatchback");
  ASSERT_NE(car->GetComponent<Door>(), nullptr);
  EXPECT_EQ(car->GetComponent<Door>()->frame->name(), "Body");
  EXPECT_NE(car->transform()->Find("Body"), nullptr);
  EXPECT_NE(car->transform()->Find("Spoiler"), nullptr);

  ObjectTreeBuilder loop(*engine.activeScene(), "scenes/First.json");
  try {
    // The refusal arrives as a SceneError. Returning normally is the failure, hence ADD_FAILURE on
    // the next line.
    loop.BuildTemplate("LoopA", nullptr);
    ADD_FAILURE() << "a circle of templates was built";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("in a circle"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace hc

namespace hc {
namespace {

TEST_F(SceneFiles, CopiesPointAtTheirOwnObjectsAndWakeUp) {
  ASSERT_EQ(SceneManager::LoadSceneNow("Second"), "");
  GameObject* car = GameObject::Find("Car");
  // Changed on the live object and not in the template, so finding 7 in the copy shows that it was
  // made from the object's current state.
  car->GetComponent<Door>()->speed = 7;
  // Drops the wake-up of the original car, so that the list below holds the copy's alone.
  awakeOrder.clear();
  GameObject* copy = Instantiate(*car, Vec3(0, 0, 9), QuatIdentity());
  ASSERT_NE(copy, nullptr);
  auto* door = copy->GetComponent<Door>();
  EXPECT_FLOAT_EQ(door->speed, 7.0f);
  EXPECT_EQ(door->frame->transform()->parent(), copy->transform());  // its own Body
  EXPECT_EQ(copy->transform()->position(), Vec3(0, 0, 9));
  EXPECT_EQ(awakeOrder, std::vector<std::string>{"Car awake, frame Body"});
  // With false the position is kept as a local one under the new parent, so the car's (5, 0, 0)
  // comes back unchanged.
  GameObject* child = Instantiate(*car, GameObject::Find("Car")->transform(), false);
  EXPECT_EQ(child->transform()->localPosition(), Vec3(5, 0, 0));
  GameObject* fromTemplate = InstantiateTemplate("Car", Vec3(1, 1, 1), QuatIdentity());
  EXPECT_EQ(fromTemplate->GetComponent<Door>()->frame->transform()->parent(), fromTemplate->transform());
  // An unknown template gives null here, where the builder above reports its failure by throwing.
  EXPECT_EQ(InstantiateTemplate("Ghost", Vec3(0), QuatIdentity()), nullptr);
}

}  // namespace
}  // namespace hc
