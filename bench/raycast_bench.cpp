// The physics-car scene headless: a whole frame at 60 frames a second with the car parked and
// with it driven and flying, and the rays its components cast (the driver's click on the
// ground, the pick of the car's mesh collider, the flight model's altitude ray).
#include <benchmark/benchmark.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/find_objects.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"
#include "game/vehicles/car_model_control.h"
#include "game/vehicles/car_motor.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kClickReach = 500;

// The shipped scene, loaded and settled.
struct PhysicsCarScene {
  PhysicsCarScene() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    RegisterGameTypes();
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
    hc::Input::Current() = hc::InputState();
    engine.AddSystem(&input);
    if (!hc::SceneManager::LoadSceneNow("7_PhysicsCar").empty()) std::abort();
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    motor = hc::FindObjectOfType<CarMotor>();
    control = hc::FindObjectOfType<CarModelControl>();
    camera = hc::Camera::main();
  }
  ~PhysicsCarScene() {
    engine.RemoveSystem(&input);
    hc::Input::Current() = hc::InputState();
  }

  hc::Engine engine;
  hc::InputSystem input;
  CarMotor* motor = nullptr;
  CarModelControl* control = nullptr;
  hc::Camera* camera = nullptr;
};

void BM_PhysicsCarFrameParked(benchmark::State& state) {
  PhysicsCarScene scene;
  for (auto _ : state) scene.engine.Frame(kFrame);
}
BENCHMARK(BM_PhysicsCarFrameParked)->Unit(benchmark::kMicrosecond);

// Driven with the throttle held: hops, the ramp, flight and skid marks.
void BM_PhysicsCarFrameDriven(benchmark::State& state) {
  PhysicsCarScene scene;
  scene.motor->hasDriver = true;
  hc::Input::Current().QueueKeyDown(hc::KeyCode::UpArrow);
  for (auto _ : state) scene.engine.Frame(kFrame);
  state.counters["mph"] = scene.motor->velocity;
}
BENCHMARK(BM_PhysicsCarFrameDriven)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_ClickOnTheGround(benchmark::State& state) {
  PhysicsCarScene scene;
  const hc::Ray ray = scene.camera->ViewportPointToRay({0.6f, 0.45f});
  hc::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(hc::Physics::Raycast(ray, hit, kClickReach));
}
BENCHMARK(BM_ClickOnTheGround);

void BM_PickTheCarByItsMeshCollider(benchmark::State& state) {
  PhysicsCarScene scene;
  const hc::Vec3 car = scene.motor->transform()->position();
  const hc::Vec3 eye = scene.camera->transform()->position();
  const hc::Ray ray(eye, car - eye);
  hc::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(scene.control->collider->Raycast(ray, hit, kClickReach));
}
BENCHMARK(BM_PickTheCarByItsMeshCollider);

void BM_AltitudeRay(benchmark::State& state) {
  PhysicsCarScene scene;
  const hc::Vec3 origin = scene.motor->transform()->position() + hc::Vec3(0, 5, 0);
  hc::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(hc::Physics::Raycast(origin, hc::vec3::down, hit));
}
BENCHMARK(BM_AltitudeRay);

}  // namespace

BENCHMARK_MAIN();
