/*
 * Walks pedestrians through a small street network and checks where they are, what state they are
 * in and what their animator is told. The fixture writes an animator and a walker template into
 * the temporary assets folder and gives the traffic manager the street; each test then places
 * walkers, cars or a spawner and steps the engine. Walkers and signals advance as frames are
 * stepped, so the expected places follow from walking speed and signal times. A walker going along
 * +z has +x on its right.
 */
#include "kits/vehicle/pedestrian.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/anim_types.h"
#include "engine/core/find_objects.h"
#include "engine/render/camera.h"
#include "kits/character/character_types.h"
#include "kits/character/health_controller.h"
#include "kits/vehicle/traffic_spawner.h"
#include "traffic_fixture.h"

namespace hc::vehicle {
namespace {

// One street of sidewalk along +z, walked both ways: 0 runs north to a signalled crossing 1 over
// a road at z = 106, 2 goes on north, and 3, 4, 5 come back the same way, 5 leading into 0.
// A bench stands beside 0 and 5 at z = 50.
nlohmann::json CrossingStreet() {
  // Cars go in phase 0 and walkers cross in phase 1, so the two never have green together.
  // Sidewalks 1 and 4 are one crossing in its two directions, from z = 100 to z = 112, with the
  // road's centre at 106. The bench at x = 2.8 lies beyond the walk's half width of 2.
  return nlohmann::json::parse(R"({
    "lanes": [{"points": [[-60, 0, 106], [60, 0, 106]], "speed": 12, "signal": 0, "phase": 0}],
    "signals": [{"position": [0, 0, 106], "phases": 2, "green": 10, "amber": 2}],
    "sidewalks": [
      {"points": [[0, 0, 0], [0, 0, 100]], "next": [1], "width": 4},
      {"points": [[0, 0, 100], [0, 0, 112]], "next": [2], "width": 4, "crossing": {"signal": 0, "phase": 1}},
      {"points": [[0, 0, 112], [0, 0, 212]], "next": [3], "width": 4},
      {"points": [[0, 0, 212], [0, 0, 112]], "next": [4], "width": 4},
      {"points": [[0, 0, 112], [0, 0, 100]], "next": [5], "width": 4, "crossing": {"signal": 0, "phase": 1}},
      {"points": [[0, 0, 100], [0, 0, 0]], "next": [0], "width": 4}
    ],
    "benches": [{"position": [2.8, 0, 50], "heading": 270}]
  })");
}

class Pedestrians : public test::TrafficTest {
 protected:
  // The base fixture has already made the templates folder and set the assets root, so only the
  // animators folder is new here. Both files must exist before a test instantiates TestWalker.
  Pedestrians() {
    RegisterAnimTypes();
    character::RegisterCharacterTypes();
    std::filesystem::create_directories(assets / "animators");
    std::ofstream(assets / "animators" / "TestWalk.json") << R"({
      "parameters": [{"name": "Speed", "type": "float", "default": 0}],
      "layers": [{"name": "Base Layer", "defaultState": "Locomotion", "states": [{"name": "Locomotion"}]}]
    })";
    // The tests count with these numbers: 1.4 m/s walking, 4.5 m/s running, 0.8 m to the right of
    // the line, 30 health and 4 seconds lying. With restChance 0 no walker stops at the bench
    // unless a test changes it.
    std::ofstream(assets / "templates" / "TestWalker.json") << R"({
      "name": "TestWalker", "tag": "Human",
      "components": [
        {"type": "Rigidbody", "fields": {"mass": 70, "isKinematic": true, "useGravity": false}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}},
        {"type": "Animator", "fields": {"controller": "TestWalk"}},
        {"type": "HealthController", "fields": {"maxHealth": 30}},
        {"type": "Ragdoll"},
        {"type": "Pedestrian", "fields": {"walkSpeed": 1.4, "runSpeed": 4.5, "sideOffset": 0.8, "restChance": 0, "lieSeconds": 4}}
      ]
    })";
    manager = Manager(CrossingStreet());
  }

  Pedestrian* Walker(int sidewalk, float distance) {
    GameObject* go = InstantiateTemplate("TestWalker", {0, 0, 0}, QuatIdentity());
    EXPECT_NE(go, nullptr);
    auto* walker = go->GetComponent<Pedestrian>();
    walker->PlaceOnSidewalk(sidewalk, distance);
    return walker;
  }
  static Vec3 At(const Pedestrian* p) { return p->transform()->position(); }
  // Reports a vehicle to the manager for the next step, as a driven car does every step.
  void VehicleAt(const Vec3& position, const Vec3& velocity) {
    manager->Report({position, velocity, {0, 0, 1}, 2.3f, nullptr, false, false, -1});
  }

  TrafficManager* manager = nullptr;
};

TEST_F(Pedestrians, WalkSegmentToSegmentOnTheirSideAndCrossOnlyOnGreen) {
  Pedestrian* walker = Walker(0, 90);
  Seconds(3);
  EXPECT_EQ(walker->sidewalk(), 0);
  EXPECT_NEAR(At(walker).x, 0.8f, 0.05f) << "keeps to the right of its line";
  EXPECT_GT(At(walker).z, 92);
  EXPECT_NEAR(walker->speed(), 1.4f, 0.01f);
  EXPECT_NEAR(walker->GetComponent<Animator>()->GetFloat("Speed"), walker->speed(), 1e-5f);

  // The crossing's phase is red for the first twelve seconds: it waits at the kerb.
  int waitingSteps = 0;
  // The loop ends when the signal lets walkers go, not at a fixed time. The ten metres to the kerb
  // take about seven seconds and green comes at 13 s, so the walker must be seen waiting for well
  // over the 50 steps, or one second, asked for below.
  while (!manager->MayWalk(1)) {
    engine.Frame(kStep);
    ASSERT_LT(At(walker).z, 100.5f) << "stepped onto the crossing on red";
    if (walker->state() != kPedestrianWaiting) continue;
    ++waitingSteps;
    EXPECT_EQ(walker->nextSidewalk(), 1);
    EXPECT_EQ(walker->GetComponent<Animator>()->GetFloat("Speed"), 0);
  }
  EXPECT_GT(waitingSteps, 50);

  // Ten seconds make 14 m, enough to clear the 12 m crossing and reach sidewalk 2.
  Seconds(10);
  EXPECT_EQ(walker->state(), kPedestrianWalking);
  EXPECT_EQ(walker->sidewalk(), 2);
  EXPECT_GT(At(walker).z, 112);
}

TEST_F(Pedestrians, FleeAlongTheSidewalkAwayFromThePointThenWalkOn) {
  Pedestrian* walker = Walker(0, 30);
  Seconds(1);
  walker->Flee({0, 0, 40});  // ahead of it: it turns round
  Seconds(2);
  EXPECT_EQ(walker->state(), kPedestrianFleeing);
  // Sidewalk 5 is the line of sidewalk 0 walked the other way, so its right-hand side is at x =
  // -0.8. Two seconds at up to 4.5 m/s bring the walker from about 31 to near 22.
  EXPECT_EQ(walker->sidewalk(), 5);
  EXPECT_LT(At(walker).z, 29);
  EXPECT_NEAR(At(walker).x, -0.8f, 0.1f) << "on its side of the way back";
  EXPECT_GT(walker->speed(), 3);
  EXPECT_NEAR(walker->GetComponent<Animator>()->GetFloat("Speed"), walker->speed(), 1e-5f);

  Pedestrian* behind = Walker(0, 30);
  behind->Flee({0, 0, 20});  // behind it: it runs on the way it was going
  Seconds(1);
  EXPECT_EQ(behind->sidewalk(), 0);
  EXPECT_GT(At(behind).z, 31);

  // The first walker has already fled for three seconds, so another full fleeSeconds outlasts its
  // flight.
  Seconds(walker->fleeSeconds);
  EXPECT_EQ(walker->state(), kPedestrianWalking);
  EXPECT_LE(walker->speed(), 1.4f + 1e-4f);
}

TEST_F(Pedestrians, AKilledWalkerLiesStillThenIsTakenOffTheCountOnce) {
  Pedestrian* walker = Walker(0, 30);
  Ref<GameObject> body(walker->gameObject());
  // A known value set by hand, so that taking one off once (4) can be told from taking it off
  // twice (3).
  manager->currentPedestrians = 5;
  Seconds(1);
  const Vec3 fellAt = At(walker);
  character::Damage blast;
  blast.damageValue = 100;
  walker->GetComponent<character::HealthController>()->TakeDamage(blast);
  EXPECT_EQ(walker->state(), kPedestrianDown);
  EXPECT_TRUE(walker->GetComponent<character::Ragdoll>()->isLimp());
  walker->Flee({0, 0, 40});
  Seconds(2);
  EXPECT_EQ(walker->state(), kPedestrianDown) << "a body does not run";
  EXPECT_LT(Distance(At(walker), fellAt), 1e-4f);
  EXPECT_EQ(manager->currentPedestrians, 5);
  // With the 2 s above this makes 4.1 s on the ground, just past the template's lieSeconds of 4;
  // only then does the object go and the count drop.
  Seconds(2.1f);
  EXPECT_FALSE(body);
  EXPECT_EQ(manager->currentPedestrians, 4);
  Seconds(1);
  EXPECT_EQ(manager->currentPedestrians, 4);
}

TEST_F(Pedestrians, IdleAtABenchTheyPassThenWalkOn) {
  GameObject* go = InstantiateTemplate("TestWalker", {0, 0, 0}, QuatIdentity());
  auto* walker = go->GetComponent<Pedestrian>();
  // Certain to rest, and set before placement. Ten metres take about seven seconds, so at 10 s it
  // is on the bench, and after a rest of five seconds it is walking again by 16 s.
  walker->restChance = 1;
  walker->restSeconds = 5;
  walker->PlaceOnSidewalk(0, 40);
  Seconds(10);
  EXPECT_EQ(walker->state(), kPedestrianResting);
  EXPECT_LT(Distance(At(walker), {2.8f, 0, 50}), 0.1f);
  EXPECT_EQ(walker->GetComponent<Animator>()->GetFloat("Speed"), 0);
  Seconds(6);
  EXPECT_EQ(walker->state(), kPedestrianWalking);
  EXPECT_GT(At(walker).z, 51);

  // Those not minded to rest walk by.
  Pedestrian* passer = Walker(0, 40);
  Seconds(10);
  EXPECT_EQ(passer->state(), kPedestrianWalking);
  EXPECT_GT(At(passer).z, 52);
}

TEST_F(Pedestrians, FleeFromAVehicleDrivenOntoTheSidewalkOnly) {
  struct Case {
    const char* what;
    float walkerAt;  // metres along sidewalk 0
    Vec3 vehicle;
    Vec3 velocity;
    bool flees;
  };
  // The sidewalk is 4 m wide, so x = 0.5 is on it and x = 6 is not. The first two cases differ
  // only in velocity.
  const Case cases[] = {
      {"on the sidewalk, coming", 90, {0.5f, 0, 82}, {0, 0, 8}, true},
      {"on the sidewalk, standing", 90, {0.5f, 0, 82}, {0, 0, 0}, false},
      {"on the crossing, in the road", 97, {0, 0, 106}, {8, 0, 0}, false},
      {"in the road beside the sidewalk", 90, {6, 0, 88}, {0, 0, 8}, false},
  };
  for (const Case& c : cases) {
    Pedestrian* walker = Walker(0, c.walkerAt);
    // A report holds for the next step, so it is repeated before each frame. The reported position
    // stays put, 8 m short of the walker in the first case, so the flight comes from where the
    // vehicle is heading and not from contact.
    for (int i = 0; i < 10; ++i) {
      VehicleAt(c.vehicle, c.velocity);
      engine.Frame(kStep);
    }
    EXPECT_EQ(walker->state() == kPedestrianFleeing, c.flees) << c.what;
    engine.Destroy(walker->gameObject());
    engine.Frame(kStep);
  }
}

TEST_F(Pedestrians, TheSpawnerKeepsThemOnPlainSidewalksOutOfViewAndApart) {
  GameObject* player = GameObject::Create("Player");
  player->transform()->setPosition({20, 1, 106});
  manager->player = player->transform();
  GameObject* eye = GameObject::Create("Camera");
  eye->transform()->SetParent(player->transform(), false);
  Camera* camera = eye->AddComponent<Camera>();
  // A kiosk over the sidewalk behind the player: nobody may appear inside it.
  GameObject* kiosk = GameObject::Create("Kiosk");
  kiosk->transform()->setPosition({0, 1.5f, 60});
  engine.SuspendLifecycle();
  kiosk->AddComponent<BoxCollider>()->size = {6, 3, 20};
  auto* spawner = GameObject::Create("Spawner")->AddComponent<TrafficSpawner>();
  spawner->pedestrians = {"TestWalker"};
  // A maximum of 0 keeps the spawner from adding pedestrians by itself, while the direct calls to
  // SpawnPedestrian below still make them.
  spawner->maxPedestrians = 0;
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*kiosk);
  engine.SyncHierarchy(*spawner->gameObject());

  std::vector<GameObject*> made;
  for (int attempt = 0; attempt < 4000 && made.size() < 12; ++attempt) {
    if (GameObject* p = spawner->SpawnPedestrian()) made.push_back(p);
    if (attempt % 50 == 0) engine.Frame(kStep);
  }
  ASSERT_EQ(made.size(), 12u);
  EXPECT_EQ(manager->currentPedestrians, 12);
  for (std::size_t i = 0; i < made.size(); ++i) {
    const auto* walker = made[i]->GetComponent<Pedestrian>();
    Vec3 p = made[i]->transform()->position();
    EXPECT_TRUE(made[i]->CompareTag("Human"));
    EXPECT_LT(manager->sidewalks()->crossingSignal(walker->sidewalk()), 0) << "put on a crossing";
    float d = Distance(p, player->transform()->position());
    // Walkers already put down walk on while others are tried for: at most 80 frames of 0.02 s, or
    // 1.6 s, which is 2.24 m at 1.4 m/s. The margin of 2.5 m covers that.
    EXPECT_GE(d, spawner->minPedestrianDistance - 2.5f);
    EXPECT_LE(d, spawner->maxPedestrianDistance + 2.5f);
    EXPECT_FALSE(camera->CanSee(Bounds{p + Vec3(0, 0.9f, 0), {0.3f, 0.9f, 0.3f}}, 0)) << "in view at " << p.z;
    // The kiosk is 20 m long about z = 60, so it covers 50 to 70, widened here by the capsule's
    // radius.
    EXPECT_FALSE(p.z > 50 - 0.3f && p.z < 70 + 0.3f) << "inside the kiosk at " << p.z;
    for (std::size_t j = 0; j < i; ++j) EXPECT_GT(Distance(p, made[j]->transform()->position()), 1) << i << ", " << j;
  }
}

TEST_F(Pedestrians, TheDriverOfATakenCarGetsOutOnTheFarSideAndRunsOff) {
  auto* spawner = AddConfigured<TrafficSpawner>(GameObject::Create("Spawner"), [](TrafficSpawner& s) {
    s.pedestrians = {"TestWalker"};
    // With both maxima at 0 the driver is the only pedestrian that can be counted.
    s.maxPedestrians = 0;
    s.maxVehicles = 0;
  });
  TrafficAI* car = Car(0, 55);
  Seconds(0.1f);
  const Vec3 carAt = Position(car);
  GameObject* driver = spawner->DriverGetsOut(*car);
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(manager->currentPedestrians, 1);
  const Vec3 out = driver->transform()->position() - carAt;
  // The car drives along +x; the driver's door is on its left (+z), the driver gets out at -z.
  EXPECT_LT(out.z, -spawner->vehicleHalfWidth);
  EXPECT_NEAR(out.x, 0, 0.3f);
  EXPECT_NEAR(driver->transform()->position().y, 0, 1e-3f) << "stands on the road";
  Seconds(3);
  auto* walker = driver->GetComponent<Pedestrian>();
  EXPECT_EQ(walker->state(), kPedestrianFleeing);
  EXPECT_GT(Distance(driver->transform()->position(), carAt), 6) << "ran off";
}

TEST_F(Pedestrians, NoDriverGetsOutOfACarOffTheLanes) {
  auto* spawner = AddConfigured<TrafficSpawner>(GameObject::Create("Spawner"),
                                                [](TrafficSpawner& s) { s.pedestrians = {"TestWalker"}; });
  // Instantiated directly and not through Car, so it is placed on no lane; the network's one lane
  // runs at z = 106, 86 m away.
  GameObject* go = InstantiateTemplate("TestCar", {0, 1, 20}, QuatIdentity());
  EXPECT_EQ(spawner->DriverGetsOut(*go->GetComponent<TrafficAI>()), nullptr);
  EXPECT_EQ(manager->currentPedestrians, 0);
}

}  // namespace
}  // namespace hc::vehicle
