#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"

namespace hc::testing {

// A headless engine with scripted input installed, a 1280×720 screen (the canvases' reference,
// so one reference pixel is one screen pixel) and helpers to build interface trees.
class UiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiTypes(); }

  UiTest() : script(input.AddSource(std::make_unique<ScriptedInput>())) {
    engine.AddSystem(&input);
    Input::Current().SetScreenSize(1280, 720);
  }
  ~UiTest() override {
    engine.RemoveSystem(&input);
    Input::Current().SetScreenSize(1280, 720);
  }

  Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
    auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
  }

  // An object under `parent` placed at `pixels` inside the parent's rectangle (from its
  // bottom-left corner), carrying a component T.
  template <class T>
  T* Make(const std::string& name, Component* parent, Rect pixels) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* layout = go->AddComponent<RectLayout>();
    layout->anchorMin = layout->anchorMax = layout->pivot = Vec2(0.0f);
    layout->anchoredPosition = pixels.min;
    layout->sizeDelta = pixels.size();
    if constexpr (std::is_same_v<T, RectLayout>)
      return layout;
    else
      return go->AddComponent<T>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
  }
  // Runs frames until every scripted request has been released, and one more to see it.
  void RunScript() {
    for (int i = 0; i < 600 && script.Busy(); ++i) Frames(1);
    Frames(1);
  }
  static Vec2 Viewport(Vec2 pixel) {
    glm::ivec2 size = Input::Current().screenSize();
    return pixel / Vec2(size);
  }
  // Mouse button 0 pressed and released at a pixel.
  void ClickAt(Vec2 pixel) {
    Vec2 v = Viewport(pixel);
    script.MouseButton(0, v.x, v.y, 0.0f);
    RunScript();
  }
  // A finger that slides from one pixel to another over `seconds`, then lifts.
  void Swipe(Vec2 from, Vec2 to, float seconds, int finger = 1) {
    script.Touch(finger, Viewport(from), Viewport(to), seconds);
    RunScript();
  }

  Engine engine;
  InputSystem input;
  ScriptedInput& script;
};

}  // namespace hc::testing
