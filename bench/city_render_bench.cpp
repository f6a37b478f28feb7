// The free-roam city at rest: the cost of a headless frame with the whole city loaded, of the
// renderer-visibility questions game code asks, and, on a real OpenGL context (SDL's off-screen
// driver), of drawing the street view and the view from 50 m up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/core/find_objects.h"
#include "engine/core/transform.h"
#include "engine/gldraw/gl_renderer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window.h"
#include "game/game_types.h"
#include "kits/character/third_person_camera.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

// The engine with "6_FreeMode" loaded and its loading overlay gone.
class FreeRoam {
 public:
  FreeRoam() {
    modules_ = hc::app::InstallEngineModules(engine_);
    RegisterGameTypes();
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
    hc::BuildList::Load();
    hc::DataFolder::Set(std::filesystem::temp_directory_path() / "hc-city-render-bench");
    hc::log::SetEnabled(false);
    hc::SceneManager::LoadScene("6_FreeMode");
    for (int i = 0; i < 240; ++i) engine_.Frame(kFrame);
  }
  hc::Engine& engine() { return engine_; }

 private:
  hc::Engine engine_;
  std::unique_ptr<hc::app::EngineModules> modules_;
};

FreeRoam& City() {
  static FreeRoam city;
  return city;
}

void CityFrameHeadless(benchmark::State& state) {
  FreeRoam& city = City();
  for (auto _ : state) city.engine().Frame(kFrame);
  state.counters["renderers"] = static_cast<double>(hc::RenderWorld::renderers().size());
}
BENCHMARK(CityFrameHeadless)->Unit(benchmark::kMicrosecond);

// The frame's visibility pass, then what a traffic spawner asks: is each of these in view?
void CityVisibilityQuestions(benchmark::State& state) {
  FreeRoam& city = City();
  city.engine().Frame(kFrame);
  const auto& renderers = hc::RenderWorld::renderers();
  const std::size_t asked = std::min<std::size_t>(static_cast<std::size_t>(state.range(0)), renderers.size());
  for (auto _ : state) {
    hc::RenderSystem::UpdateVisibility();
    int seen = 0;
    for (std::size_t i = 0; i < asked; ++i) seen += renderers[i]->isVisible();
    benchmark::DoNotOptimize(seen);
  }
  state.counters["per_question"] = benchmark::Counter(static_cast<double>(asked),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(CityVisibilityQuestions)->Arg(200)->Unit(benchmark::kMicrosecond);

// A real OpenGL context on SDL's off-screen driver, made once and kept for the run.
struct Drawing {
  std::unique_ptr<hc::Window> window;
  std::unique_ptr<hc::GlRenderer> renderer;
};
Drawing* Gl() {
  static Drawing drawing = [] {
    Drawing d;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = hc::Window::Open({});
    if (!window) return d;
    d.window = std::move(window.Value());
    auto renderer = hc::GlRenderer::Create();
    if (renderer) d.renderer = std::move(renderer.Value());
    return d;
  }();
  return drawing.renderer ? &drawing : nullptr;
}

void ReportDrawStats(benchmark::State& state, const hc::GlRenderer& renderer) {
  const auto& stats = renderer.stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["shadow_draws"] = stats.shadowDrawCalls;
  state.counters["meshes"] = stats.instances;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["list_us"] = stats.listSeconds * 1e6;
}

// The main camera placed at `eye`, turned by pitch and yaw; the frame is drawn and finished.
void DrawCityFrom(benchmark::State& state, hc::Vec3 eye, hc::Vec3 euler) {
  FreeRoam& city = City();
  Drawing* gl = Gl();
  if (!gl) {
    state.SkipWithError("no OpenGL 3.3 context on SDL's off-screen driver");
    return;
  }
  hc::Camera* camera = hc::Camera::main();
  // The third-person camera would pull it back behind the hero; this view is fixed.
  if (auto* follow = camera->GetComponent<hc::character::ThirdPersonCamera>()) follow->setEnabled(false);
  camera->transform()->setPosition(eye);
  camera->transform()->setEulerAngles(euler);
  city.engine().Frame(kFrame);
  const glm::ivec2 size{1280, 720};
  for (auto _ : state) {
    gl->renderer->DrawScene(size);
    glFinish();
  }
  ReportDrawStats(state, *gl->renderer);
}

void DrawStreetView(benchmark::State& state) { DrawCityFrom(state, {9, 1.8f, -330}, {2, -8, 0}); }
void DrawFromFiftyMetresUp(benchmark::State& state) { DrawCityFrom(state, {-60, 50, -200}, {18, 30, 0}); }
// Straight down from 1,090 m: the whole city in view, just inside the far plane.
void DrawWholeCity(benchmark::State& state) { DrawCityFrom(state, {0, 1090, 0}, {90, 0, 0}); }
BENCHMARK(DrawStreetView)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawWholeCity)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawFromFiftyMetresUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
