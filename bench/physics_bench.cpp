// The reference physics workload (500 falling boxes, 20 driving cars, 1,000 rays a step), run
// once through the engine and once on a bare Bullet world built directly with Bullet's API,
// with the checksums that show both simulated the same scene.
//
// Wheel tuning: the bare cars use btRaycastVehicle with stiffness 50, damping 2 / 3, maximum
// suspension force 20000, friction slip 10.5 and roll influence 0.1. The engine's wheel
// colliders use the equivalents: spring 50 × 1200 kg = 60000 N/m, damper 2.5 × 1200 =
// 3000 N·s/m (the mean of compression and relaxation), target position 0.35 (the bare car's
// rest compression, 1200 × 20.81 / 4 / 60000 = 0.104 m of the 0.3 m travel), friction curve
// stiffness 10.5 (grip 10.5 × load), force application point 0.81 m above the wheel's bottom
// (leaving a tenth of the 0.9 m lever to the centre of mass, as roll influence 0.1 does) and
// motor torque 120 N·m (300 N at 0.4 m). The engine's wheels have no maximum suspension force
// and cast their rays with Bullet's more precise GJK test; every other ray, on both sides, uses
// Bullet's default test.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs one scripted physics scene through two worlds and prints their costs side by side.
// BareWorld and EngineWorld build the scene from the same constants and offer the same set of
// methods, so the RunTimed template can drive either one: warm-up steps, then timed steps, then
// the checksums. Each run leaves its fastest result in a global Figures, and main prints the
// comparison once both are filled. The scene is described twice, in the two constructors, so a
// change to a shape, mass or threshold must be made in both.
constexpr float kStep = 1.0f / 50.0f;
// One simulated second, which lets the boxes start falling before the timing begins; the 600 timed
// steps then cover 12 s.
constexpr int kWarmupSteps = 50;
constexpr int kTimedSteps = 600;
constexpr float kGravity = -20.81f;
constexpr int kBoxesX = 10, kBoxesY = 5, kBoxesZ = 10;
constexpr float kBoxSpacing = 1.5f;
// Centres the grid on the origin: ten boxes 1.5 m apart run from -6.75 to 6.75.
constexpr float kBoxStart = -6.75f;
constexpr float kBoxBottom = 5;
constexpr int kCars = 20;
constexpr float kCarMass = 1200;
constexpr float kWheelRadius = 0.4f;
constexpr float kSuspensionRest = 0.3f;
constexpr float kMotorForce = 300;
constexpr int kRaysX = 40, kRaysZ = 25;
constexpr float kRayTop = 30, kRayLength = 40;

// Offsets from the chassis centre. The first two have positive z and are the front wheels, which
// the w < 2 test in BareWorld relies on.
const btVector3 kWheelPoints[4] = {
    {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};

// Cars stand 4 m apart, from -40 to 36. With a chassis 2 m wide that leaves 2 m between
// neighbours.
float CarX(int i) { return -40.0f + 4.0f * static_cast<float>(i); }
btVector3 BoxPosition(int x, int y, int z) {
  return {kBoxStart + kBoxSpacing * x, kBoxBottom + kBoxSpacing * y, kBoxStart + kBoxSpacing * z};
}
// Spreads the rays evenly from -7.5 to 7.5 on both axes, just past the outer faces of the box
// grid. Dividing by the count minus one puts the last ray exactly on the edge. Ray 41 is column 1
// of row 1: x = -7.5 + 15 / 39, about -7.12, and z = -7.5 + 15 / 24 = -6.875. A ray that misses
// the boxes still meets the ground after 30 of its 40 m.
btVector3 RayOrigin(int i) {
  float x = -7.5f + 15.0f * static_cast<float>(i % kRaysX) / (kRaysX - 1);
  float z = -7.5f + 15.0f * static_cast<float>(i / kRaysX) / (kRaysZ - 1);
  return {x, kRayTop, z};
}

// Heap in use, large blocks (mapped directly) included.
std::size_t HeapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// What one side reports.
struct Figures {
  // Stays false until a run has finished; RunTimed and main both test it before using the other
  // fields.
  bool ran = false;
  // Whole step, rays included; the rest is found by subtracting rayMs.
  double stepMs = 0;
  double rayMs = 0;
  double heapPeakMb = 0;
  // Sum of the box centres' heights. 500 boxes lying flat on the ground would give 250, and
  // stacked ones give more.
  double boxYSum = 0;
  int raysHit = 0;
  int awakeAtStart = 0;
  int awakeAtEnd = 0;
  double carMeanZ = 0;
  double carMeanY = 0;
};
Figures engineFigures;
Figures bareFigures;

// Times the benchmark loop around Step(), sampling the heap now and then outside the timing.
// With --benchmark_repetitions the fastest run of each side is the one compared.
template <class World>
void RunTimed(benchmark::State& state, World& world, std::size_t heapBase, Figures& best) {
  // A fresh Figures for each run, because Checksums adds to its fields and needs them to start at
  // zero.
  Figures out;
  // The world already exists here while heapBase was read before it was built, so the peak
  // includes the cost of construction.
  std::size_t heapPeak = HeapInUse();
  for (int i = 0; i < kWarmupSteps; ++i) world.Step();
  out.awakeAtStart = world.AwakeBoxes();
  // Drops the ray time of the warm-up, so that rayMs covers the timed steps only.
  world.ResetRayTime();
  int step = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    world.Step();
    // One sample every 50 steps, 12 in a full run.
    if (++step % 50 == 0) {
      state.PauseTiming();
      heapPeak = std::max(heapPeak, HeapInUse());
      state.ResumeTiming();
    }
  }
  const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  out.ran = true;
  // Dividing by kTimedSteps is right only because both benchmarks are registered with exactly that
  // many iterations. Change one and the other must follow.
  out.stepMs = wallMs / kTimedSteps;
  out.rayMs = world.RayNanoseconds() / 1e6 / kTimedSteps;
  out.heapPeakMb = static_cast<double>(std::max(heapPeak, HeapInUse()) - heapBase) / (1 << 20);
  out.awakeAtEnd = world.AwakeBoxes();
  out.raysHit = world.LastRayHits();
  world.Checksums(out);
  state.counters["ray_ms"] = out.rayMs;
  state.counters["rest_ms"] = out.stepMs - out.rayMs;
  state.counters["heap_MB"] = out.heapPeakMb;
  // The first run is stored whatever its time; later repetitions replace it only when they are
  // faster. The whole set is copied, so the checksums belong to the run whose time is shown.
  if (!best.ran || out.stepMs < best.stepMs) best = out;
}

// ---- bare Bullet ----

class BareWorld {
 public:
  BareWorld()
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, kGravity, 0));
    // Bullet takes half extents: 200 × 0.5 × 200 here is the 400 × 1 × 400 ground of the engine
    // side.
    groundShape_ = std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200));
    MakeBody(0, groundShape_.get(), btVector3(0, -0.5f, 0));
    boxShape_ = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    for (int x = 0; x < kBoxesX; ++x)
      for (int y = 0; y < kBoxesY; ++y)
        for (int z = 0; z < kBoxesZ; ++z)
          boxes_.push_back(MakeBody(1, boxShape_.get(), BoxPosition(x, y, z)));
    chassisShape_ = std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2));
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 50;
    tuning.m_suspensionCompression = 2;
    tuning.m_suspensionDamping = 3;
    tuning.m_maxSuspensionForce = 20000;
    tuning.m_frictionSlip = 10.5f;
    for (int i = 0; i < kCars; ++i) {
      // The wheels start clear of the ground: 1.2 - 0.3 (mount) - 0.3 (suspension) - 0.4 (radius)
      // leaves 0.2 m to drop before they touch.
      btRigidBody* chassis = MakeBody(kCarMass, chassisShape_.get(), btVector3(CarX(i), 1.2f, 60));
      // Keeps the chassis from ever falling asleep, so the cars cost work in every step.
      chassis->setActivationState(DISABLE_DEACTIVATION);
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
      // Axis numbers for right, up and forward: x, y and z.
      vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w) {
        btWheelInfo& wheel =
            vehicle->addWheel(kWheelPoints[w], btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              kSuspensionRest, kWheelRadius, tuning, w < 2);
        // The tuning has no field for this, so it is set on each wheel. The reference is used at
        // once because a later addWheel may move the wheels in memory.
        wheel.m_rollInfluence = 0.1f;
      }
      // The force stays set until it is changed, so Step need not apply it again. Four wheels at
      // 300 N push 1200 kg at about 1 m/s².
      for (int w = 0; w < 4; ++w) vehicle->applyEngineForce(kMotorForce, w);
      world_.addVehicle(vehicle.get());
      chassis_.push_back(chassis);
      vehicles_.push_back(std::move(vehicle));
    }
  }
  // The vehicles and bodies are declared after world_ and so are destroyed before it. They must be
  // taken out first, or the world's own destructor would walk over freed bodies.
  ~BareWorld() {
    for (auto& v : vehicles_) world_.removeVehicle(v.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }

  // The rays are cast before the simulation step, as RayGrid does on the engine side, so they see
  // the positions left by the previous step.
  void Step() {
    const auto start = Clock::now();
    int hits = 0;
    for (int i = 0; i < kRaysX * kRaysZ; ++i) {
      btVector3 from = RayOrigin(i);
      btVector3 to = from - btVector3(0, kRayLength, 0);
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      world_.rayTest(from, to, ray);
      hits += ray.hasHit();
    }
    lastRayHits_ = hits;
    rayNanoseconds_ += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    // With 0 substeps Bullet advances once by exactly kStep. Its default would cut the time into
    // fixed steps of 1/60 s, which does not match 1/50.
    world_.stepSimulation(kStep, 0);
  }

  void ResetRayTime() { rayNanoseconds_ = 0; }
  double RayNanoseconds() const { return rayNanoseconds_; }
  int LastRayHits() const { return lastRayHits_; }

  int AwakeBoxes() const {
    int n = 0;
    for (const btRigidBody* b : boxes_) n += b->isActive();
    return n;
  }

  void Checksums(Figures& out) const {
    for (const btRigidBody* b : boxes_) out.boxYSum += b->getWorldTransform().getOrigin().y();
    for (const btRigidBody* c : chassis_) {
      // Dividing each term by the car count makes the running sum a mean.
      out.carMeanZ += c->getWorldTransform().getOrigin().z() / kCars;
      out.carMeanY += c->getWorldTransform().getOrigin().y() / kCars;
    }
  }

 private:
  btRigidBody* MakeBody(float mass, btCollisionShape* shape, const btVector3& position) {
    btVector3 inertia(0, 0, 0);
    // Mass 0 marks a static body in Bullet, and its inertia must stay zero.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    // There is no motion state, so the start position comes from m_startWorldTransform and
    // Checksums can read the body's transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(position);
    // Friction 1 and restitution 0 are the pair given to the colliders on the engine side.
    info.m_friction = 1;
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = 0.2f;
    info.m_angularSleepingThreshold = 0.2f;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  // The declaration order is needed: the world keeps pointers to the four parts above it, and the
  // bodies keep pointers to the shapes. Members are destroyed from the bottom up, so each user
  // goes before what it uses.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::unique_ptr<btBoxShape> groundShape_, boxShape_, chassisShape_;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
  // Plain pointers into bodies_, which owns the bodies; they pick out the boxes and cars for the
  // counts and checksums.
  std::vector<btRigidBody*> boxes_;
  std::vector<btRigidBody*> chassis_;
  double rayNanoseconds_ = 0;
  int lastRayHits_ = 0;
};

void BM_BareBullet(benchmark::State& state) {
  // Read before the world is built, so that its memory counts towards the peak.
  const std::size_t heapBase = HeapInUse();
  BareWorld world;
  RunTimed(state, world, heapBase, bareFigures);
}

// ---- the engine ----

// Casts the step's rays from FixedUpdate, before the physics step, as one batch of the
// engine's query (shared out over its worker threads).
class RayGrid final : public hc::Component {
 public:
  // The grid never changes, so the commands are built once and reused in each step.
  RayGrid() {
    for (int i = 0; i < kRaysX * kRaysZ; ++i) {
      btVector3 o = RayOrigin(i);
      rays_.push_back({{o.x(), o.y(), o.z()}, hc::vec3::down, kRayLength});
    }
  }

  void FixedUpdate() override {
    const auto start = Clock::now();
    hc::Physics::RaycastBatch(rays_, hits_);
    // Each ray has its own optional result, empty on a miss. Counting is inside the timed span, as
    // it is in the bare world's loop.
    lastHits = static_cast<int>(std::count_if(hits_.begin(), hits_.end(), [](const auto& h) { return h.has_value(); }));
    nanoseconds += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }

  // Adds up over the steps until EngineWorld::ResetRayTime sets it back to 0.
  double nanoseconds = 0;
  int lastHits = 0;

 private:
  std::vector<hc::RaycastCommand> rays_;
  std::vector<std::optional<hc::RaycastHit>> hits_;
};

class EngineWorld {
 public:
  EngineWorld() {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::Physics::setGravity({0, kGravity, 0});
    // Built as the scene loader does: every field is set before anything wakes.
    engine_.SuspendLifecycle();
    roots_.push_back(Box("Ground", {0, -0.5f, 0}, {400, 1, 400}, nullptr));
    for (int x = 0; x < kBoxesX; ++x) {
      for (int y = 0; y < kBoxesY; ++y) {
        for (int z = 0; z < kBoxesZ; ++z) {
          btVector3 p = BoxPosition(x, y, z);
          hc::GameObject* go = Box("Box", {p.x(), p.y(), p.z()}, {1, 1, 1}, &boxes_);
          // Box has just appended this body, so back() is the new box. The mass is set while the
          // lifecycle is still suspended.
          boxes_.back()->mass = 1;
          roots_.push_back(go);
        }
      }
    }
    for (int i = 0; i < kCars; ++i) roots_.push_back(Car(CarX(i)));
    hc::GameObject* probe = hc::GameObject::Create("Rays");
    rays_ = probe->AddComponent<RayGrid>();
    roots_.push_back(probe);
    // Must come after the last field is set, the wheels' values included.
    engine_.ResumeLifecycle();
    for (hc::GameObject* root : roots_) engine_.SyncHierarchy(*root);
  }

  void Step() { engine_.Frame(kStep); }

  int AwakeBoxes() const {
    int n = 0;
    for (const hc::Rigidbody* b : boxes_) n += !b->IsSleeping();
    return n;
  }

  void Checksums(Figures& out) const {
    for (const hc::Rigidbody* b : boxes_) out.boxYSum += b->transform()->position().y;
    for (const hc::Rigidbody* c : cars_) {
      out.carMeanZ += c->transform()->position().z / kCars;
      out.carMeanY += c->transform()->position().y / kCars;
    }
  }

  void ResetRayTime() { rays_->nanoseconds = 0; }
  double RayNanoseconds() const { return rays_->nanoseconds; }
  int LastRayHits() const { return rays_->lastHits; }

 private:
  static void NoDamping(hc::Rigidbody& body) {
    body.drag = 0;
    body.angularDrag = 0;
    // No finite spin reaches this limit, so it never slows a box.
    body.maxAngularVelocity = std::numeric_limits<float>::infinity();
    // The same sleep thresholds as in MakeBody. If they differed, boxes would fall asleep at other
    // moments and the awake counts would drift apart.
    body.sleepLinearThreshold = 0.2f;
    body.sleepAngularThreshold = 0.2f;
  }

  hc::GameObject* Box(const char* name, const hc::Vec3& position, const hc::Vec3& size,
                      std::vector<hc::Rigidbody*>* bodies) {
    hc::GameObject* go = hc::GameObject::Create(name);
    go->transform()->setPosition(position);
    // A null list means no Rigidbody, which is how the ground is made: a collider alone. Otherwise
    // the new body is appended to the caller's list.
    if (bodies) {
      auto* body = go->AddComponent<hc::Rigidbody>();
      NoDamping(*body);
      bodies->push_back(body);
    }
    auto* collider = go->AddComponent<hc::BoxCollider>();
    collider->size = size;
    collider->material = {1, 0};
    return go;
  }

  hc::GameObject* Car(float x) {
    hc::GameObject* car = Box("Car", {x, 1.2f, 60}, {2, 1, 4}, &cars_);
    cars_.back()->mass = kCarMass;
    for (const btVector3& point : kWheelPoints) {
      hc::GameObject* w = hc::GameObject::Create("Wheel");
      // The parent is set first, so that the local position below is an offset from the chassis
      // centre, like the bare wheels' connection points.
      w->transform()->SetParent(car->transform(), false);
      w->transform()->setLocalPosition({point.x(), point.y(), point.z()});
      auto* wheel = w->AddComponent<hc::WheelCollider>();
      wheel->radius = kWheelRadius;
      wheel->suspensionDistance = kSuspensionRest;
      // Spring 60000, damper 3000 and the target position, with the first two scaled by the car's
      // mass.
      wheel->suspensionSpring = {50 * kCarMass, 2.5f * kCarMass, 0.35f};
      wheel->forwardFriction.stiffness = 10.5f;
      wheel->sidewaysFriction.stiffness = 10.5f;
      wheel->forceAppPointDistance = 0.81f;
      wheel->motorTorque = kMotorForce * kWheelRadius;
    }
    return car;
  }

  hc::Engine engine_;
  // Plain pointers; nothing in this class deletes the objects.
  std::vector<hc::GameObject*> roots_;
  std::vector<hc::Rigidbody*> boxes_;
  std::vector<hc::Rigidbody*> cars_;
  RayGrid* rays_ = nullptr;
};

void BM_Engine(benchmark::State& state) {
  const std::size_t heapBase = HeapInUse();
  EngineWorld world;
  RunTimed(state, world, heapBase, engineFigures);
}

// The fixed iteration count must stay equal to kTimedSteps, which RunTimed divides by.
BENCHMARK(BM_BareBullet)->Iterations(kTimedSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->Iterations(kTimedSteps)->Unit(benchmark::kMillisecond);

void PrintComparison() {
  const Figures& e = engineFigures;
  const Figures& b = bareFigures;
  auto row = [&](const char* what, double engine, double bare, bool ratio) {
    // The ratio is engine over bare, so below 1 the engine is cheaper: 1.5 ms against 2 ms prints
    // 0.750. A bare value of 0 leaves the ratio out and avoids a division by zero.
    if (ratio && bare > 0) {
      std::printf("%-28s %12.4f %12.4f %8.3f\n", what, engine, bare, engine / bare);
    } else {
      std::printf("%-28s %12.4f %12.4f\n", what, engine, bare);
    }
  };
  std::printf("\n%-28s %12s %12s %8s\n", "per step", "engine", "bare", "ratio");
  row("whole (ms)", e.stepMs, b.stepMs, true);
  row("rays (ms)", e.rayMs, b.rayMs, true);
  row("rest (ms)", e.stepMs - e.rayMs, b.stepMs - b.rayMs, true);
  row("heap peak (MB)", e.heapPeakMb, b.heapPeakMb, true);
  std::printf("\n%-28s %12s %12s\n", "checksums", "engine", "bare");
  row("sum of box y", e.boxYSum, b.boxYSum, false);
  row("rays hit, last step", e.raysHit, b.raysHit, false);
  row("boxes awake, window start", e.awakeAtStart, b.awakeAtStart, false);
  row("boxes awake, window end", e.awakeAtEnd, b.awakeAtEnd, false);
  row("cars mean z", e.carMeanZ, b.carMeanZ, false);
  row("cars mean y", e.carMeanY, b.carMeanY, false);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes. This is the peak of the whole process, both worlds
  // included, so it cannot be split between them.
  std::printf("\nprocess peak RSS: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
}

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the table can follow the runs.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // A benchmark filter may leave one side out, and then there is nothing to compare.
  if (engineFigures.ran && bareFigures.ran) PrintComparison();
  benchmark::Shutdown();
  return 0;
}
