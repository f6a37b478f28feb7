#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gldraw/gl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_types.h"

namespace hc::testing {

// An OpenGL 3.3 core context on a hidden SDL window (ctest runs every test with
// SDL_VIDEODRIVER=offscreen), a renderer on it, and an engine to hold the scene.
class GlDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("gldraw", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
  }
  static void TearDownTestSuite() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  GlDrawTest() {
    RegisterRenderTypes();
    RenderSettings::Reset();
    auto made = GlRenderer::Create();
    if (!made)
      ADD_FAILURE() << made.Error();
    else
      renderer = std::move(made.Value());
  }

  // A camera at `position` looking along +z (or as turned), clearing to `background`.
  Camera* NewCamera(Vec3 position, Vec4 background = {0, 0, 1, 1}, Vec3 euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->setPosition(position);
    go->transform()->setEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
  }

  FrameImage Draw(glm::ivec2 size = {160, 120}) {
    renderer->DrawScene(size);
    return renderer->ReadFrame();
  }

  // The pixel at (x, y) from the top-left, as 0..255 values.
  static glm::ivec4 Pixel(const FrameImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  static glm::ivec4 Centre(const FrameImage& image) {
    return Pixel(image, image.width / 2, image.height / 2);
  }

  inline static SDL_Window* window_ = nullptr;
  inline static SDL_GLContext context_ = nullptr;
  Engine engine;
  std::unique_ptr<GlRenderer> renderer;
};

// Colours read back from 8-bit pixels match within a step or two.
inline void ExpectColor(const glm::ivec4& actual, const glm::ivec3& expected, int tolerance = 3,
                        const std::string& where = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << where << " red";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << where << " green";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << where << " blue";
}

}  // namespace hc::testing
