/*
 * Builds an interface tree from JSON and checks that the loaded components are placed, coloured,
 * kept in range and wired to each other. Events in the data name a target object, a type and an
 * operation, so a click or slider change ends in a SceneProbe method, whose counters the test
 * reads.
 */
#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"
#include "engine/scene/object_tree_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_support.h"

namespace hc {
namespace {

class SceneProbe : public Component {
 public:
  int clicks = 0;
  std::vector<float> volumes;
  void Count() { ++clicks; }
  void Volume(float v) { volumes.push_back(v); }
};

class SceneDataTest : public testing::UiTest {
 protected:
  // Hides the base class's function of the same name, so the base version is called explicitly to
  // register the interface types first.
  static void SetUpTestSuite() {
    UiTest::SetUpTestSuite();
    // The scene data refers to the probe by this registered name, not by its C++ class name.
    TypeBuilder<SceneProbe>("UiSceneProbe")
        .Op("Count", &SceneProbe::Count)
        .Op("Volume", &SceneProbe::Volume)
        .Register();
  }
  template <class T>
  T* On(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Reads through the registered field's getter, as JSON. The lookup result is dereferenced
  // unchecked, so the field must exist.
  Json Read(const Component& c, const char* field) { return c.type()->FindField(field)->get(&c); }
};

TEST_F(SceneDataTest, AnInterfaceTreeLoadsFromSceneDataAndWorks) {
  const auto tree = nlohmann::json::parse(R"([
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortOrder": 2}}], "children": [
      {"name": "Menu", "components": [{"type": "RectLayout",
          "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
        {"name": "Play", "components": [
          {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                            "anchoredPosition": [100, 100], "sizeDelta": [200, 80]}},
          {"type": "Button", "fields": {"sprite": "play", "color": [1, 0.5, 0],
              "onClick": [{"target": "Probe", "type": "UiSceneProbe", "op": "Count"}]}}]},
        {"name": "Bar", "components": [{"type": "Image",
            "fields": {"fillAmount": 1.5, "fillMethod": 2, "raycastTarget": false}}]},
        {"name": "Volume", "components": [{"type": "Slider", "fields": {"maxValue": 1, "value": 4,
            "onValueChanged": [{"target": "Probe", "type": "UiSceneProbe", "op": "Volume"}]}}]},
        {"name": "Music", "components": [{"type": "Toggle",
            "fields": {"isOn": false, "graphic": "Canvas/Menu/Music/Check"}}],
         "children": [{"name": "Check", "components": [{"type": "Image"}]}]}]}]},
    {"name": "Probe", "components": [{"type": "UiSceneProbe"}]}])");
  ObjectTreeBuilder builder(*engine.activeScene(), "interface test");
  // Play's onClick names Probe, whose entry comes later in the list, so an event may refer to an
  // object not yet built.
  builder.BuildList(tree, nullptr, "objects");
  builder.Finish();
  auto* probe = On<SceneProbe>("Probe");

  auto* play = On<Button>("Canvas/Menu/Play");
  EXPECT_EQ(Read(*play->GetComponent<RectLayout>(), "screenRect"),
            Json::parse("[100, 100, 300, 180]"));
  // The data gives three colour numbers; alpha is filled in as 1.
  EXPECT_EQ(play->DisplayColor(), Vec4(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(On<Image>("Canvas/Menu/Bar")->fillAmount(), 1.0f);
  EXPECT_EQ(On<Image>("Canvas/Menu/Bar")->fillMethod, FillMethod::Radial);
  // Loaded values are brought in range and shown, without notifying anyone.
  EXPECT_FLOAT_EQ(On<Slider>("Canvas/Menu/Volume")->value(), 1.0f);
  EXPECT_TRUE(probe->volumes.empty());
  // The toggle loads as off, which disables the Image component on its graphic.
  EXPECT_FALSE(On<Image>("Canvas/Menu/Music/Check")->enabled());

  ClickAt({150, 140});
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(Read(*EventSystem::current(), "currentSelectedGameObject"), "Canvas/Menu/Play");
  On<Slider>("Canvas/Menu/Volume")->setValue(0.25f);
  // Unlike loading, setValue notifies, and exactly once.
  EXPECT_EQ(probe->volumes, std::vector<float>{0.25f});
}

}  // namespace
}  // namespace hc
