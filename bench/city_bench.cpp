// City traffic simulated headless: 100, 200 and 400 traffic vehicles from the game's templates
// driving the city's road network (assets/resources/CityRoads.json once the city is there, else
// a generated grid of streets), one physics step per frame: physics, traffic AI and the
// vehicles' components. Reported per frame and per vehicle. With 100 of them, the crowd on top:
// 50, 100 and 200 pedestrians of the eight looks walking the sidewalks and animated.
//
// Beside it the vehicles' physics alone, against bare Bullet stepping the same wheeled bodies:
// N saloon-sized bodies (1,400 kg, 1.8 × 1.1 × 4.6 m) on four wheels each, driven at a constant
// torque, once through the engine's wheel colliders and once as btRaycastVehicle, as
// bench/physics_bench does (the same wheel tuning equivalents are used; see there).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "game/game_types.h"
#include "kits/character/character_types.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "kits/vehicle/vehicle_types.h"
#include "tests/kits/vehicle/grid_roads.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
// Steps run before timing starts: 150 × 0.02 s is 3 simulated seconds for bodies to drop onto
// their wheels and get moving.
constexpr int kWarmupFrames = 150;
constexpr float kGravity = -9.81f;

// ---- the traffic of the city ----

// The road network traffic drives: the city's, or an 11 × 11 grid of streets 60 m apart.
hc::vehicle::RoadNetwork CityOrGrid(std::string& which) {
  // `which` ends up as the benchmark's label, so a time measured on the grid is not taken for one
  // of the city.
  auto city = hc::vehicle::LoadRoadNetwork("CityRoads");
  if (city) {
    which = "CityRoads";
    return std::move(city).Value();
  }
  which = "grid";
  return hc::vehicle::RoadNetworkFromJson(hc::vehicle::test::GridRoads(11, 60), "grid").Value();
}

// Builds the scene in its constructor: the road network, a ground under it, a player at its
// centre, and a hub object with the traffic manager and spawner. It then spawns up to the wanted
// counts, stops the spawner and warms up, so that Frame steps a fixed population.
class TrafficCity {
 public:
  TrafficCity(int vehicles, int pedestrians) {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::RegisterRenderTypes();
    hc::RegisterAudioTypes();
    hc::RegisterAnimTypes();
    hc::character::RegisterCharacterTypes();
    hc::vehicle::RegisterVehicleTypes();
    // The pedestrians' and vehicles' templates carry the game's components too (looks, steps).
    RegisterGameTypes();
    hc::Assets::SetRoot(std::filesystem::path(HC_SOURCE_DIR) / "assets");
    hc::Physics::setGravity({0, kGravity, 0});

    hc::vehicle::RoadNetwork network = CityOrGrid(network_);
    // Starts inside out, so the first lane point sets both corners in x and z. For lanes from 0 to
    // 600 both ways the centre is (300, 300) and the extent 600.
    hc::Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (const auto& lane : network.lanes)
      for (const hc::Vec3& p : lane.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    const hc::Vec3 centre = (lo + hi) * 0.5f;
    const float extent = std::max(hi.x - lo.x, hi.z - lo.z);

    // The objects get their components and fields while the lifecycle is suspended; each root is
    // synced once it has resumed and everything is in place.
    engine_.SuspendLifecycle();
    hc::GameObject* ground = hc::GameObject::Create("Ground");
    ground->setTag("Ground");
    ground->transform()->setPosition({centre.x, -0.5f, centre.z});
    // A slab 1 m thick centred at -0.5, so its top is at height 0. It is square on the longer
    // side, with 100 m to spare at each edge: 800 m for an extent of 600.
    ground->AddComponent<hc::BoxCollider>()->size = {extent + 200, 1, extent + 200};
    hc::GameObject* player = hc::GameObject::Create("Player");
    player->transform()->setPosition(centre);
    hc::GameObject* hub = hc::GameObject::Create("Traffic");
    manager_ = hub->AddComponent<hc::vehicle::TrafficManager>();
    manager_->roadNetwork = "";
    manager_->player = player->transform();
    spawner_ = hub->AddComponent<hc::vehicle::TrafficSpawner>();
    spawner_->vehicles = {"TrafficSaloon", "TrafficHatchback", "TrafficVan",       "TrafficTaxi",
                          "TrafficPoliceCar", "TrafficTruck", "TrafficSportBike", "TrafficScooter"};
    spawner_->maxVehicles = vehicles;
    spawner_->pedestrians = {"PedestrianElder",   "PedestrianJogger",  "PedestrianNurse",   "PedestrianOffice",
                             "PedestrianShopper", "PedestrianStudent", "PedestrianTourist", "PedestrianWorker"};
    spawner_->maxPedestrians = pedestrians;
    spawner_->minPedestrianDistance = 5;
    // The player stands at the centre, and seen from above no corner of the network is farther
    // from it than 0.71 of the extent, so 0.75 reaches all of it.
    spawner_->maxPedestrianDistance = extent * 0.75f;
    spawner_->minSpawnDistance = 5;
    spawner_->maxSpawnDistance = extent * 0.75f;
    engine_.ResumeLifecycle();
    engine_.SyncHierarchy(*ground);
    engine_.SyncHierarchy(*player);
    engine_.SyncHierarchy(*hub);
    manager_->SetRoadNetwork(std::move(network));

    // A spawn need not succeed, so the tries are limited, to 20,000 for 100 vehicles. The loop can
    // end short of the wanted number, which is why the counters report the actual one.
    for (int tries = 0; manager_->currentVehicles < vehicles && tries < vehicles * 200; ++tries)
      spawner_->SpawnVehicle();
    for (int tries = 0; manager_->currentPedestrians < pedestrians && tries < pedestrians * 200; ++tries)
      spawner_->SpawnPedestrian();
    // From here on the traffic just drives: no more spawning, and no player to measure the
    // remover's distance from, so the count stays what was made.
    spawner_->setEnabled(false);
    manager_->player = nullptr;
    for (int i = 0; i < kWarmupFrames; ++i) engine_.Frame(kStep);
  }

  void Frame() { engine_.Frame(kStep); }
  int vehicles() const { return manager_->currentVehicles; }
  int pedestrians() const { return manager_->currentPedestrians; }
  const std::string& network() const { return network_; }
  // Vehicles that are not standing still, standing at a light (or in the queue before one),
  // and standing for no such reason for more than five seconds.
  struct Census {
    int moving = 0, waiting = 0, stuck = 0;
  };
  // The three tests are independent, so the counts need not add up to the number of vehicles: one
  // that has stood for three seconds with no light ahead is in none of them. Reversing counts as
  // moving.
  Census Count() const {
    Census c;
    for (const hc::vehicle::TrafficAI* ai : hc::FindObjectsOfType<hc::vehicle::TrafficAI>()) {
      c.moving += std::fabs(ai->controller()->forwardSpeed()) > 0.5f;
      c.waiting += ai->waiting();
      c.stuck += ai->stuckSeconds() > 5;
    }
    return c;
  }

 private:
  hc::Engine engine_;
  hc::vehicle::TrafficManager* manager_ = nullptr;
  hc::vehicle::TrafficSpawner* spawner_ = nullptr;
  std::string network_;
};

// The city is built and warmed up before the clock is read, and the census is taken after the last
// frame, so neither is in the time.
void BM_CityTraffic(benchmark::State& state) {
  TrafficCity city(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto start = Clock::now();
  std::int64_t frames = 0;
  for (auto _ : state) {
    city.Frame();
    ++frames;
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / static_cast<double>(frames);
  state.counters["vehicles"] = city.vehicles();
  TrafficCity::Census census = city.Count();
  state.counters["moving"] = census.moving;
  state.counters["waiting"] = census.waiting;
  state.counters["stuck"] = census.stuck;
  state.counters["ms_per_frame"] = ms;
  // The whole frame shared among the vehicles made: 4 ms with 100 of them is 40 µs each. In the
  // runs with pedestrians their cost is in it too. The max avoids a division by zero.
  state.counters["us_per_vehicle"] = ms * 1000.0 / std::max(city.vehicles(), 1);
  state.counters["pedestrians"] = city.pedestrians();
  state.SetLabel(city.network());
}
// Vehicles, then pedestrians. 600 frames are 12 simulated seconds, a fixed number so that each run
// covers the same stretch of driving.
BENCHMARK(BM_CityTraffic)
    ->Args({100, 0})->Args({200, 0})->Args({400, 0})
    ->Args({100, 50})->Args({100, 100})->Args({100, 200})
    ->Unit(benchmark::kMillisecond)->Iterations(600);

// ---- the vehicles' physics alone ----

constexpr float kCarMass = 1400;
constexpr float kWheelRadius = 0.33f;
constexpr float kSuspensionRest = 0.22f;
constexpr float kMotorTorque = 120;  // N·m a wheel; 364 N at the tyre
const btVector3 kHalfBody{0.9f, 0.55f, 2.3f};
// The front pair comes first: BareCars marks wheels 0 and 1 as front. The height is the
// suspension's upper end, measured from the body's centre.
const btVector3 kWheelPoints[4] = {
    {-0.78f, -0.3f, 1.38f}, {0.78f, -0.3f, 1.38f}, {-0.78f, -0.3f, -1.38f}, {0.78f, -0.3f, -1.38f}};

// Cars in rows of 20, 6 m apart side by side and 12 m from row to row, all heading +z.
btVector3 CarStart(int i) { return {-57.0f + 6.0f * static_cast<float>(i % 20), 1.0f, 12.0f * static_cast<float>(i / 20)}; }

// The same cars made with Bullet alone. Members are destroyed in reverse order, so the vehicles
// and bodies go before the world that holds plain pointers to them; the destructor therefore takes
// them out of the world first.
class BareCars {
 public:
  explicit BareCars(int cars)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, kGravity, 0));
    // Top at height 0, z from -500 to 1100. The last of 400 cars starts at z = 228, and four
    // wheels at 364 N on 1,400 kg give at most 1.04 m/s², about 117 m in the 15 s of warm-up and
    // timing, well short of the edge.
    groundShape_ = std::make_unique<btBoxShape>(btVector3(400, 0.5f, 800));
    Body(0, groundShape_.get(), btVector3(0, -0.5f, 300));
    chassisShape_ = std::make_unique<btBoxShape>(kHalfBody);
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet multiplies these by the chassis mass: 25 × 1,400 gives 35,000 N/m, the spring that
    // EngineCars sets. Its damper uses 3, midway between the 2.5 and 3.5 here.
    tuning.m_suspensionStiffness = 25;
    tuning.m_suspensionCompression = 2.5f;
    tuning.m_suspensionDamping = 3.5f;
    tuning.m_maxSuspensionForce = 60000;
    tuning.m_frictionSlip = 1;
    for (int i = 0; i < cars; ++i) {
      btRigidBody* chassis = Body(kCarMass, chassisShape_.get(), CarStart(i));
      // A chassis that fell asleep would make the step look cheaper.
      chassis->setActivationState(DISABLE_DEACTIVATION);
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
      // Axes by index: x to the side, y up, z forward, matching the +z heading of CarStart.
      vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w) {
        btWheelInfo& wheel = vehicle->addWheel(kWheelPoints[w], btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               kSuspensionRest, kWheelRadius, tuning, w < 2);
        wheel.m_rollInfluence = 0.1f;
      }
      // Bullet takes a force at the tyre, hence torque over radius. It stays set until changed, so
      // once is enough for the run.
      for (int w = 0; w < 4; ++w) vehicle->applyEngineForce(kMotorTorque / kWheelRadius, w);
      world_.addVehicle(vehicle.get());
      vehicles_.push_back(std::move(vehicle));
    }
  }
  ~BareCars() {
    for (auto& v : vehicles_) world_.removeVehicle(v.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  // With 0 substeps Bullet advances by exactly the time given. Otherwise it would cut it into its
  // own 1/60 s steps, and a call would not be one step of 0.02 s.
  void Step() { world_.stepSimulation(kStep, 0); }

 private:
  btRigidBody* Body(float mass, btCollisionShape* shape, const btVector3& position) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(position);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::unique_ptr<btBoxShape> groundShape_, chassisShape_;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

// The same layout through the engine: masses, starting places and wheel points are the constants
// BareCars uses, with box sizes doubled because Bullet's shapes take half extents.
class EngineCars {
 public:
  explicit EngineCars(int cars) {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::Physics::setGravity({0, kGravity, 0});
    engine_.SuspendLifecycle();
    std::vector<hc::GameObject*> roots;
    hc::GameObject* ground = hc::GameObject::Create("Ground");
    ground->transform()->setPosition({0, -0.5f, 300});
    ground->AddComponent<hc::BoxCollider>()->size = {800, 1, 1600};
    roots.push_back(ground);
    for (int i = 0; i < cars; ++i) {
      btVector3 p = CarStart(i);
      hc::GameObject* car = hc::GameObject::Create("Car");
      car->transform()->setPosition({p.x(), p.y(), p.z()});
      auto* body = car->AddComponent<hc::Rigidbody>();
      body->mass = kCarMass;
      // Bullet's bodies have no damping unless told, so the drag goes to 0 here to match.
      body->angularDrag = 0;
      car->AddComponent<hc::BoxCollider>()->size = {kHalfBody.x() * 2, kHalfBody.y() * 2, kHalfBody.z() * 2};
      for (const btVector3& w : kWheelPoints) {
        hc::GameObject* wheel = hc::GameObject::Create("Wheel");
        wheel->transform()->SetParent(car->transform(), false);
        wheel->transform()->setLocalPosition({w.x(), w.y(), w.z()});
        auto* c = wheel->AddComponent<hc::WheelCollider>();
        c->radius = kWheelRadius;
        c->suspensionDistance = kSuspensionRest;
        c->suspensionSpring = {25 * kCarMass, 3 * kCarMass, 0.5f};
        c->motorTorque = kMotorTorque;
      }
      roots.push_back(car);
    }
    engine_.ResumeLifecycle();
    for (hc::GameObject* r : roots) engine_.SyncHierarchy(*r);
  }
  void Step() { engine_.Frame(kStep); }

 private:
  hc::Engine engine_;
};

// World needs a constructor from the number of cars and a Step. The time per vehicle divides by
// the number asked for, since both worlds make all their cars.
template <class World>
void RunPhysics(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmupFrames; ++i) world.Step();
  const auto start = Clock::now();
  std::int64_t steps = 0;
  for (auto _ : state) {
    world.Step();
    ++steps;
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / static_cast<double>(steps);
  state.counters["ms_per_step"] = ms;
  state.counters["us_per_vehicle"] = ms * 1000.0 / static_cast<double>(state.range(0));
}

void BM_VehiclePhysicsBareBullet(benchmark::State& state) { RunPhysics<BareCars>(state); }
void BM_VehiclePhysicsEngine(benchmark::State& state) { RunPhysics<EngineCars>(state); }
BENCHMARK(BM_VehiclePhysicsBareBullet)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_VehiclePhysicsEngine)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
