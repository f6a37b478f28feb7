#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gldraw/gl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_object.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/window/frame_presenter.h"
#include "engine/window/png_file.h"
#include "engine/window/window.h"

namespace hc {
namespace {

// Paints a bar across the bottom and counts its calls.
class BarOverlay : public OverlayPainter {
 public:
  void Paint(Painter2D& painter) override {
    ++calls;
    painter.FillRect({0, 0}, {Vec2(painter.screenSize()).x, 12}, {1, 1, 1, 1});
    painter.DrawText("HeroCity", {8, 220}, 16, {1, 1, 1, 1});
  }
  int calls = 0;
};

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

Png ReadPng(const std::filesystem::path& path) {
  Png png;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (!data) return png;
  png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
  stbi_image_free(data);
  return png;
}

// A 320 x 240 window on the off-screen video driver, its renderer and presenter, and an engine
// that draws through them.
class WindowRig {
 public:
  explicit WindowRig(bool headless) : engine(headless) {
    RegisterRenderTypes();
    RenderSettings::Reset();
    auto opened = Window::Open({.width = 320, .height = 240, .title = "Screenshot"});
    if (!opened) {
      ADD_FAILURE() << opened.Error();
      return;
    }
    window = std::move(opened.Value());
    auto made = GlRenderer::Create();
    if (!made) {
      ADD_FAILURE() << made.Error();
      return;
    }
    renderer = std::move(made.Value());
    presenter = std::make_unique<FramePresenter>(*window, *renderer);
    engine.AddSystem(&renderSystem);
    engine.AddSystem(presenter.get());
  }
  ~WindowRig() {
    if (presenter) engine.RemoveSystem(presenter.get());
  }

  // The engine goes first: the scene is torn down before the renderer and the window.
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<FramePresenter> presenter;
  RenderSystem renderSystem;
  Engine engine;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 2, -6});
    cam->transform()->LookAt(Vec3(0, 0.5f, 0));
    cam->AddComponent<Camera>()->backgroundColor = {0.35f, 0.55f, 0.85f, 1};

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->shadows = true;

    GameObject* floor = CreatePrimitive(PrimitiveType::Plane);
    floor->GetComponent<MeshRenderer>()->material()->color = {0.45f, 0.5f, 0.45f, 1};

    GameObject* box = CreatePrimitive(PrimitiveType::Box);
    box->transform()->setPosition({0, 0.5f, 0});
    box->transform()->setEulerAngles({0, 30, 0});
    Material* m = box->GetComponent<MeshRenderer>()->material();
    m->shader = "Unlit/Color";
    m->color = boxColor;

    auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0.2f, -1.5f}, {0, 1.5f, -1.2f}, {3, 0.2f, -1.5f}});
    line->startWidth = 0.1f;
    line->endWidth = 0.25f;
    line->startColor = {1, 0.9f, 0.1f, 1};
    line->endColor = {1, 0.2f, 0.8f, 1};
  }

  const Vec4 boxColor{0.9f, 0.35f, 0.1f, 1};
  WindowRig rig{false};
  FramePresenter* presenter = rig.presenter.get();
  Engine& engine = rig.engine;
  const std::filesystem::path shot =
      std::filesystem::path(HC_BINARY_DIR) / "tests" / "engine" / "window" / "scene_shot.png";
};

TEST_F(ScreenshotTest, AFrameOfABoxAndALineIsSavedAsAPngThatShowsThem) {
  ASSERT_TRUE(presenter);
  Status early = presenter->Screenshot(shot);
  EXPECT_FALSE(early);
  EXPECT_NE(early.Message().find("nothing has been drawn yet"), std::string::npos);

  BuildScene();
  BarOverlay overlay;
  presenter->AddOverlay(&overlay);
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(overlay.calls, 2) << "once a frame, after the scene";
  Status saved = presenter->Screenshot(shot);
  ASSERT_TRUE(saved) << saved.Message();

  Png png = ReadPng(shot);
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 240);
  // Not blank: the brightness varies across the picture.
  double sum = 0, sumSquares = 0;
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x) {
      const std::uint8_t* p = png.At(x, y);
      double v = (p[0] + p[1] + p[2]) / 3.0;
      sum += v;
      sumSquares += v * v;
    }
  double n = static_cast<double>(png.width) * png.height;
  double variance = sumSquares / n - (sum / n) * (sum / n);
  EXPECT_GT(variance, 200) << "variance " << variance;

  // The box's colour shows near the centre.
  int boxPixels = 0;
  for (int y = 100; y < 160; ++y)
    for (int x = 130; x < 190; ++x) {
      const std::uint8_t* p = png.At(x, y);
      if (std::abs(p[0] - 230) < 4 && std::abs(p[1] - 89) < 4 && std::abs(p[2] - 26) < 4)
        ++boxPixels;
    }
  EXPECT_GT(boxPixels, 400);
  // The overlay's bar covers the bottom rows, drawn over the scene.
  const std::uint8_t* bar = png.At(160, 235);
  EXPECT_EQ(bar[0], 255);
  EXPECT_EQ(bar[2], 255);
}

TEST(FramePresenterTest, AHeadlessEngineNeitherDrawsNorPresents) {
  WindowRig rig(true);
  ASSERT_TRUE(rig.presenter);
  BarOverlay overlay;
  rig.presenter->AddOverlay(&overlay);
  rig.engine.Frame(1.0f / 60);
  EXPECT_EQ(overlay.calls, 0);
  EXPECT_FALSE(rig.presenter->Screenshot(std::filesystem::temp_directory_path() / "unused.png"));
}

}  // namespace
}  // namespace hc
