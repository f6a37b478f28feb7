#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "game/damage/damage_types.h"
#include "game/util/util_types.h"
#include "game/vehicles/vehicles_types.h"
#include "kits/character/character_types.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "kits/vehicle/vehicle_types.h"
#include "tests/kits/vehicle/grid_roads.h"

namespace {

using hc::GameObject;

// Three minutes of traffic with the game's vehicles while the player drives round the grid:
// the spawner fills up ahead, the remover clears behind, stuck vehicles are put back.
TEST(TrafficSoak, CountsStayRightAndNoVehicleStandsForAMinute) {
  hc::RegisterCoreTypes();
  hc::RegisterPhysicsTypes();
  hc::RegisterRenderTypes();
  hc::RegisterAudioTypes();
  hc::vehicle::RegisterVehicleTypes();
  RegisterUtilTypes();
  hc::character::RegisterCharacterTypes();
  RegisterDamageTypes();
  RegisterVehiclesTypes();  // the take-over records on every vehicle
  auto previousRoot = hc::Assets::Root();
  hc::Assets::SetRoot(std::filesystem::path(HC_SOURCE_DIR) / "assets");
  hc::Engine engine;
  engine.SuspendLifecycle();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->setPosition({300, -0.5f, 300});
  ground->AddComponent<hc::BoxCollider>()->size = {900, 1, 900};
  GameObject* player = GameObject::Create("Player");
  GameObject* hub = GameObject::Create("Traffic");
  auto* manager = hub->AddComponent<hc::vehicle::TrafficManager>();
  manager->roadNetwork = "";
  manager->player = player->transform();
  auto* spawner = hub->AddComponent<hc::vehicle::TrafficSpawner>();
  spawner->vehicles = {"TrafficSaloon", "TrafficHatchback", "TrafficVan", "TrafficTaxi",
                       "TrafficPoliceCar", "TrafficTruck", "TrafficSportBike", "TrafficScooter"};
  spawner->maxVehicles = 60;
  engine.ResumeLifecycle();
  for (GameObject* g : {ground, player, hub}) engine.SyncHierarchy(*g);
  manager->SetRoadNetwork(hc::vehicle::RoadNetworkFromJson(hc::vehicle::test::GridRoads(11, 60), "grid").Value());

  // The player goes round a 300 m square at 10 m/s.
  constexpr float kStep = 0.02f;
  float worstStand = 0, travelled = 0;
  std::size_t mostObjects = 0;
  for (int frame = 0; frame < 9000; ++frame) {
    travelled += 10 * kStep;
    float lap = std::fmod(travelled, 1200.0f);
    hc::Vec3 at = lap < 300 ? hc::Vec3(150 + lap, 1, 150) : lap < 600 ? hc::Vec3(450, 1, 150 + lap - 300)
                  : lap < 900 ? hc::Vec3(450 - (lap - 600), 1, 450) : hc::Vec3(150, 1, 450 - (lap - 900));
    player->transform()->setPosition(at);
    engine.Frame(kStep);
    if (frame % 50 != 0) continue;
    auto live = hc::FindObjectsOfType<hc::vehicle::TrafficAI>();
    ASSERT_EQ(static_cast<int>(live.size()), manager->currentVehicles) << "at frame " << frame;
    ASSERT_LE(manager->currentVehicles, 60);
    for (const auto* ai : live) {
      worstStand = std::max(worstStand, ai->stuckSeconds());
      ASSERT_GT(ai->transform()->position().y, -1) << "below the ground";
    }
    if (frame > 1000) mostObjects = std::max(mostObjects, engine.activeScene()->objects().size());
  }
  EXPECT_GE(manager->currentVehicles, 50);
  EXPECT_LT(worstStand, 60);
  // Objects come and go but do not pile up: 60 vehicles of at most 31 objects each (the truck),
  // and the ground, the player and the traffic hub.
  EXPECT_LE(mostObjects, 60u * 31u + 3u);
  hc::Assets::SetRoot(previousRoot);
}

}  // namespace
