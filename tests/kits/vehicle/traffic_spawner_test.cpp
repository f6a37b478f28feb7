#include "kits/vehicle/traffic_spawner.h"

#include <gtest/gtest.h>

#include "engine/core/find_objects.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "grid_roads.h"
#include "traffic_fixture.h"

namespace hc::vehicle {
namespace {

class TrafficSpawning : public test::TrafficTest {
 protected:
  // A 5 × 5 grid of streets 100 m apart, the player at its centre with a camera looking
  // along +z, and a spawner for the test car.
  TrafficSpawner* Setup(int maxVehicles) {
    manager = Manager(test::GridRoads(5, 100));
    player = GameObject::Create("Player");
    player->transform()->setPosition({200, 1, 200});
    manager->player = player->transform();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetParent(player->transform(), false);
    camera = eye->AddComponent<Camera>();
    GameObject* go = GameObject::Create("Spawner");
    engine.SuspendLifecycle();
    auto* spawner = go->AddComponent<TrafficSpawner>();
    spawner->vehicles = {"TestCar"};
    spawner->maxVehicles = maxVehicles;
    spawner->vehicleHalfLength = 2.3f;
    spawner->vehicleHalfWidth = 0.95f;
    engine.ResumeLifecycle();
    engine.SyncHierarchy(*go);
    return spawner;
  }
  TrafficManager* manager = nullptr;
  GameObject* player = nullptr;
  Camera* camera = nullptr;
};

TEST_F(TrafficSpawning, WithoutAConfiguredPlayerTheActiveHeroTaggedPlayerIsTaken) {
  manager = Manager();
  GameObject* resting = GameObject::Create("Resting");
  resting->setTag("Player");
  resting->SetActive(false);
  GameObject* playing = GameObject::Create("Playing");
  playing->setTag("Player");
  Seconds(0.1f);
  EXPECT_EQ(manager->player.get(), playing->transform());
}

TEST_F(TrafficSpawning, FillsUpToTheNumberOutOfViewWithoutOverlap) {
  TrafficSpawner* spawner = Setup(40);
  // A building over part of the streets: nothing may be put inside it.
  GameObject* block = GameObject::Create("Block");
  block->transform()->setPosition({100, 10, 150});
  engine.SuspendLifecycle();
  block->AddComponent<BoxCollider>()->size = {30, 20, 120};
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*block);

  std::vector<GameObject*> made;
  for (int frame = 0; frame < 2000 && static_cast<int>(made.size()) < 40; ++frame) {
    if (GameObject* car = spawner->SpawnVehicle()) made.push_back(car);
  }
  ASSERT_EQ(made.size(), 40u);
  EXPECT_EQ(FindObjectsOfType<TrafficAI>().size(), 40u);
  EXPECT_EQ(manager->currentVehicles, 40);
  for (std::size_t i = 0; i < made.size(); ++i) {
    Vec3 p = made[i]->transform()->position();
    float d = Distance(p, player->transform()->position());
    EXPECT_GE(d, spawner->minSpawnDistance - 1);
    EXPECT_LE(d, spawner->maxSpawnDistance + 1);
    EXPECT_FALSE(camera->CanSee(Bounds{p, {2.3f, 0.8f, 2.3f}}, 0)) << "in view at " << p.x << ", " << p.z;
    EXPECT_FALSE(p.x > 85 - 2.3f && p.x < 115 + 2.3f && p.z > 90 - 2.3f && p.z < 210 + 2.3f)
        << "inside the block at " << p.x << ", " << p.z;
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GT(Distance(p, made[j]->transform()->position()), 4.6f) << i << " and " << j;
  }
  // At the number, the spawner adds no more.
  engine.Frame(kStep);
  EXPECT_EQ(FindObjectsOfType<TrafficAI>().size(), 40u);
  EXPECT_EQ(manager->currentVehicles, 40);
}

TEST_F(TrafficSpawning, KeepsTheCityFilledFrameByFrameAndTheCarsDrive) {
  Setup(25);
  engine.services().Get<RenderSystem>();
  Seconds(1);
  EXPECT_EQ(manager->currentVehicles, 25);
  std::vector<std::pair<TrafficAI*, Vec3>> start;
  for (TrafficAI* ai : FindObjectsOfType<TrafficAI>()) start.emplace_back(ai, Position(ai));
  EXPECT_EQ(start.size(), 25u);
  Seconds(25);  // every approach has had a green by then: a red lasts 17 s
  int travelled = 0, onLanes = 0;
  for (auto& [ai, from] : start) {
    travelled += Distance(Position(ai), from) > 15;
    onLanes += ai->lane() >= 0;
    EXPECT_GT(Position(ai).y, 0) << "below the ground";
  }
  EXPECT_EQ(onLanes, 25);
  EXPECT_GE(travelled, 18);
}

// Attempts come at their rate per second of game time: the city fills no slower at a low frame
// rate and no faster at a high one: 100 attempts in 5 s, of which about half find a free place
// out of view (a rate per frame would make 720 at 144 frames a second and fill all 100).
class SpawnRate : public TrafficSpawning, public ::testing::WithParamInterface<float> {};

TEST_P(SpawnRate, AttemptsComeAtTheirRatePerSecondWhateverTheFrameRate) {
  const float fps = GetParam();
  TrafficSpawner* spawner = Setup(100);
  spawner->attemptsPerSecond = 20;
  for (int frame = 0; frame < static_cast<int>(fps * 5 + 0.5f); ++frame) engine.Frame(1 / fps);
  EXPECT_LE(manager->currentVehicles, 75);
  EXPECT_GE(manager->currentVehicles, 25);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SpawnRate, ::testing::Values(20.0f, 60.0f, 144.0f));

TEST_F(TrafficSpawning, AStuckCarOutOfViewIsPutBackOnAFreeLane) {
  Setup(0);
  TrafficAI* car = Car(0, 30);
  // A wall across its lane: it stops against it and gets nowhere.
  GameObject* wall = GameObject::Create("Wall");
  Vec3 ahead = manager->lanes()->PointAt(0, 60);
  wall->transform()->setPosition(ahead + Vec3(0, 1, 0));
  engine.SuspendLifecycle();
  wall->AddComponent<BoxCollider>()->size = {12, 2, 12};
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*wall);
  Seconds(15);
  Vec3 stuckAt = Position(car);
  EXPECT_GT(car->stuckSeconds(), 5);
  Seconds(12);
  EXPECT_GT(Distance(Position(car), stuckAt), 10);
  EXPECT_LT(car->stuckSeconds(), 5);
  EXPECT_GE(car->lane(), 0);
}

}  // namespace
}  // namespace hc::vehicle
