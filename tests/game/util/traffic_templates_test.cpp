/*
 * Checks the traffic vehicle templates against a table of expected sizes, masses and wheel counts,
 * and then in motion. The fixture registers the component types, points the asset root at the
 * source tree and lays a flat ground; the tests then instantiate templates by name and step the
 * engine. One test inspects the parts and lets the vehicles settle, one lets the traffic AI drive
 * them along lanes, and the last looks at the traffic system template and at each vehicle its
 * spawner lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/instantiate.h"
#include "game/damage/damage_types.h"
#include "game/util/destroy_game_object.h"
#include "game/util/util_types.h"
#include "game/vehicles/vehicles_types.h"
#include "kits/character/character_types.h"
#include "kits/vehicle/control_object.h"
#include "kits/vehicle/random_paint.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "kits/vehicle/vehicle_camera.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/vehicle_types.h"
#include "kits/vehicle/wheeled_vehicle.h"

namespace {

using hc::GameObject;

// Each generated traffic vehicle and what the art direction gives for it: length, width and
// height ranges in metres, mass in kilograms, wheels, and whether it is a motorbike.
struct VehicleCase {
  const char* name;
  // Height has no minimum of its own: a settled vehicle must stand between 0.8 * maxHeight and
  // maxHeight, so raising maxHeight also raises the lower bound.
  float minLength, maxLength, maxWidth, maxHeight, mass;
  std::size_t wheels;
  bool motorbike;
};

// The row index fixes where a vehicle stands: row 0 at x = -40, row 7 at x = 30, 10 m apart. The
// ground reaches 200 m from its centre, so there is room for more rows.
const VehicleCase kVehicles[] = {
    {"TrafficSaloon", 4.5f, 4.7f, 1.85f, 1.5f, 1400, 4, false},
    {"TrafficHatchback", 3.9f, 4.1f, 1.8f, 1.55f, 1150, 4, false},
    {"TrafficVan", 5.1f, 5.3f, 2.05f, 2.35f, 2300, 4, false},
    {"TrafficTaxi", 4.5f, 4.7f, 1.85f, 1.7f, 1400, 4, false},
    {"TrafficPoliceCar", 4.5f, 4.7f, 1.85f, 1.7f, 1400, 4, false},
    {"TrafficTruck", 7.0f, 9.0f, 2.55f, 3.25f, 7500, 6, false},
    {"TrafficSportBike", 1.9f, 2.2f, 0.85f, 1.15f, 200, 2, true},
    {"TrafficScooter", 1.8f, 2.2f, 0.85f, 1.2f, 130, 2, true},
};

class TrafficTemplates : public ::testing::Test {
 protected:
  TrafficTemplates() {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::RegisterRenderTypes();
    hc::RegisterAudioTypes();
    hc::vehicle::RegisterVehicleTypes();
    RegisterUtilTypes();
    // The cars carry their health and what wrecks them.
    hc::character::RegisterCharacterTypes();
    RegisterDamageTypes();
    RegisterVehiclesTypes();  // the take-over records on every vehicle
    // The asset root is shared by the whole process, so the old one is kept here and put back in
    // the destructor.
    previousRoot_ = hc::Assets::Root();
    hc::Assets::SetRoot(std::filesystem::path(HC_SOURCE_DIR) / "assets");
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    // The box gets its size while the lifecycle is suspended, so the collider does not start with
    // its default size. The box is 1 m high and centred at y = -0.5, which puts the ground's
    // surface at y = 0.
    engine.SuspendLifecycle();
    ground->AddComponent<hc::BoxCollider>()->size = {400, 1, 400};
    engine.ResumeLifecycle();
    engine.SyncHierarchy(*ground);
  }
  ~TrafficTemplates() override { hc::Assets::SetRoot(previousRoot_); }

  hc::Engine engine;

 private:
  std::filesystem::path previousRoot_;
};

TEST_F(TrafficTemplates, EveryVehicleIsSizedWeighedAndWiredForTraffic) {
  float x = -40;
  for (const VehicleCase& c : kVehicles) {
    SCOPED_TRACE(c.name);
    GameObject* v = hc::InstantiateTemplate(c.name, {x, 1.2f, 0}, hc::QuatIdentity());
    x += 10;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->tag(), "Vehicle");
    EXPECT_FLOAT_EQ(v->GetComponent<hc::Rigidbody>()->mass, c.mass);
    hc::Vec3 size = v->GetComponent<hc::BoxCollider>()->size;
    EXPECT_GE(size.z, c.minLength);
    EXPECT_LE(size.z, c.maxLength);
    EXPECT_LE(size.x, c.maxWidth);
    auto* controller = v->GetComponent<hc::vehicle::WheeledVehicle>();
    ASSERT_NE(controller, nullptr);
    // The cast gives null for a vehicle that is not a motorbike, so this checks both directions:
    // bikes must have the motorbike controller and the others must not.
    EXPECT_EQ(dynamic_cast<hc::vehicle::MotorbikeController*>(controller) != nullptr, c.motorbike);
    ASSERT_EQ(controller->wheels.size(), c.wheels);
    for (const auto& w : controller->wheels) {
      EXPECT_TRUE(w.collider);
      EXPECT_TRUE(w.model);
    }
    if (!c.motorbike) {
      // The static cast relies on each row that is not a motorbike using a CarController; a new
      // kind of vehicle would need its own branch.
      auto* car = static_cast<hc::vehicle::CarController*>(controller);
      EXPECT_TRUE(car->openDoorSound);
      EXPECT_TRUE(car->closeDoorSound);
    }
    auto* ai = v->GetComponent<hc::vehicle::TrafficAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->body);
    auto* remover = v->GetComponent<DestroyGameObject>();
    ASSERT_NE(remover, nullptr);
    EXPECT_TRUE(remover->vehicle);
    EXPECT_FALSE(remover->human);
    EXPECT_EQ(remover->myRoot.get(), v);
    auto* paint = v->GetComponent<hc::vehicle::RandomPaint>();
    ASSERT_NE(paint, nullptr);
    // A negative index would turn into a huge one in the cast below, so the test stops here if no
    // colour was chosen.
    ASSERT_GE(paint->chosen(), 0);
    EXPECT_EQ(paint->panels[0]->material()->color, paint->colors[static_cast<std::size_t>(paint->chosen())]);
    for (auto* filter : v->GetComponentsInChildren<hc::MeshFilter>()) {
      EXPECT_TRUE(filter->mesh) << filter->gameObject()->name();
    }
  }
  // Parked with the engine off (no traffic manager), every one settles on its wheels, upright
  // and below its art-direction height.
  for (int i = 0; i < 150; ++i) engine.Frame(0.02f);
  x = -40;
  for (const VehicleCase& c : kVehicles) {
    SCOPED_TRACE(c.name);
    GameObject* v = nullptr;
    // The vehicles are found again by position: with 10 m between them, a 1 m window matches one
    // vehicle, and one that rolled away leaves v null.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Vehicle"))
      if (std::abs(g->transform()->position().x - x) < 1) v = g;
    x += 10;
    ASSERT_NE(v, nullptr);
    EXPECT_GT(v->transform()->up().y, 0.99f);
    for (const auto& w : v->GetComponent<hc::vehicle::WheeledVehicle>()->wheels)
      EXPECT_TRUE(w.collider->isGrounded()) << w.collider->gameObject()->name();
    auto* box = v->GetComponent<hc::BoxCollider>();
    // The middle of the box's top face, taken from the vehicle's space to the world. As the ground
    // is at y = 0, its y is the vehicle's height.
    float top = v->transform()->TransformPoint(box->center + hc::Vec3(0, box->size.y * 0.5f, 0)).y;
    EXPECT_LE(top, c.maxHeight);
    // For the truck this asks for more than 0.8 * 3.25 = 2.6 m, which catches a body that has sunk
    // into its wheels.
    EXPECT_GT(top, c.maxHeight * 0.8f);
  }
}

TEST_F(TrafficTemplates, EveryVehicleDrivesItsLaneUnderTheTrafficAI) {
  // One straight lane per vehicle, 10 m apart, at a street's 12 m/s.
  nlohmann::json lanes = nlohmann::json::array();
  // Lane i belongs to row i of the table and uses the same x, so the checks at the end can work
  // out each driver's lane from its index.
  for (std::size_t i = 0; i < std::size(kVehicles); ++i) {
    float x = -40 + 10 * static_cast<float>(i);
    lanes.push_back({{"points", {{x, 0, -150}, {x, 0, 150}}}, {"speed", 12}});
  }
  GameObject* hub = GameObject::Create("Traffic");
  engine.SuspendLifecycle();
  auto* manager = hub->AddComponent<hc::vehicle::TrafficManager>();
  manager->roadNetwork = "";
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*hub);
  manager->SetRoadNetwork(hc::vehicle::RoadNetworkFromJson({{"lanes", lanes}}, "lanes").Value());
  std::vector<hc::vehicle::TrafficAI*> drivers;
  for (std::size_t i = 0; i < std::size(kVehicles); ++i) {
    GameObject* v = hc::InstantiateTemplate(kVehicles[i].name, {0, 0, 0}, hc::QuatIdentity());
    ASSERT_NE(v, nullptr);
    drivers.push_back(v->GetComponent<hc::vehicle::TrafficAI>());
    // All the vehicles are created at the origin, so each must be moved to its own lane before the
    // first frame runs.
    drivers.back()->PlaceOnLane(static_cast<int>(i), 20);
  }
  // Ten seconds. A driver starts 20 m along its lane, at z = -130; a steady 12 m/s would bring it
  // to z = -10, and the check asks for half of that, leaving time to speed up.
  for (int i = 0; i < 500; ++i) engine.Frame(0.02f);
  for (std::size_t i = 0; i < drivers.size(); ++i) {
    SCOPED_TRACE(kVehicles[i].name);
    hc::Transform* t = drivers[i]->transform();
    EXPECT_GT(t->position().z, -130 + 60);
    EXPECT_NEAR(t->position().x, -40 + 10 * static_cast<float>(i), 0.5f);
    EXPECT_GT(t->up().y, 0.95f);
    EXPECT_NEAR(drivers[i]->controller()->forwardSpeed(), 12, 2);
  }
}

TEST_F(TrafficTemplates, TheTrafficSystemBringsTheManagerSpawnerControlsAndVehicleCamera) {
  GameObject* system = hc::InstantiateTemplate("TrafficSystem", {0, 0, 0}, hc::QuatIdentity());
  ASSERT_NE(system, nullptr);
  auto* manager = system->GetComponent<hc::vehicle::TrafficManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->roadNetwork, "CityRoads");
  ASSERT_TRUE(manager->vehicleCamera);
  EXPECT_FALSE(manager->vehicleCamera->gameObject()->activeSelf());  // vehicle entry turns it on
  auto* spawner = system->GetComponent<hc::vehicle::TrafficSpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_GE(spawner->maxVehicles, 100);
  // Loads each name in the spawner's list, so a misspelt or missing template fails here and is
  // named in the message.
  for (const std::string& name : spawner->vehicles) {
    GameObject* v = hc::InstantiateTemplate(name, {0, 50, 0}, hc::QuatIdentity());
    ASSERT_NE(v, nullptr) << name;
    hc::Destroy(v);
  }
  EXPECT_NE(system->GetComponent<hc::vehicle::ControlObject>(), nullptr);
}

}  // namespace
