/*
 * Shared base for the rendering tests: it sets up the engine, makes cameras and steps frames, so
 * that a test only has to place its objects, run Frames and look at the result.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/screen.h"
#include "tests/support/log_capture.h"

namespace hc::testing {

// A headless engine with the render data pass installed and an 800 x 600 screen.
class RenderFixture {
 public:
  RenderFixture() {
    // The settings and the screen size are static, so they are set again here to give each test
    // the same start.
    RegisterRenderTypes();
    RenderSettings::Reset();
    Screen::SetSize(800, 600);
    engine.AddSystem(&renderSystem);
  }

  Camera* NewCamera(const std::string& name, Vec3 position, Vec3 euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    go->transform()->setEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  Engine engine;
  RenderSystem renderSystem;
};

}  // namespace hc::testing
