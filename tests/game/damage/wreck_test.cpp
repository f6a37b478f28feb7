/*
 * Runs cars and pedestrians from the game's templates through the physics and checks what an
 * explosion does to them and to the traffic count: the car is stripped and thrown up, sheds its
 * wheels, affects its surroundings and finally disappears. The fixture registers the component
 * types before it builds any object, then adds a street, a player, a TrafficManager and an idle
 * spawner. Time advances only through frames of 0.02 s, so the tests can pin down when each stage
 * happens. Objects that are expected to vanish are held through hc::Ref, which can be tested after
 * they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/anim/anim_types.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/instantiate.h"
#include "game/damage/damage_car.h"
#include "game/damage/damage_types.h"
#include "game/damage/explode_game_object.h"
#include "game/damage/random_mat_color.h"
#include "game/util/util_types.h"
#include "game/vehicles/vehicles_types.h"
#include "kits/character/character_types.h"
#include "kits/character/ragdoll.h"
#include "kits/vehicle/pedestrian.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "tests/support/configured_component.h"

namespace {

using hc::GameObject;
using hc::Vec3;

class Wrecks : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  Wrecks() {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::RegisterRenderTypes();
    hc::RegisterAudioTypes();
    hc::RegisterAnimTypes();
    hc::character::RegisterCharacterTypes();
    RegisterUtilTypes();
    RegisterDamageTypes();
    RegisterVehiclesTypes();  // the take-over records on every vehicle
    // The asset root is static state, so the old one is kept for the destructor to put back. Later
    // tests would otherwise load from this directory.
    previousRoot_ = hc::Assets::Root();
    hc::Assets::SetRoot(std::filesystem::path(HC_SOURCE_DIR) / "assets");
    // The slab is 1 thick and centred at -0.5, which puts its surface at y 0. The Ground tag
    // matters too, because DamageCar reacts to that surface and not to an untagged one.
    ground = Box("Street", {0, -0.5f, 0}, {400, 1, 400}, "Ground");
    player = GameObject::Create("Player");
    player->transform()->setPosition({0, 0, -20});
    manager = hc::testing::AddConfigured<hc::vehicle::TrafficManager>(
        engine, GameObject::Create("Traffic"), [&](hc::vehicle::TrafficManager& m) {
          m.roadNetwork = "";
          m.player = player->transform();
          // A known starting count: a wreck that is counted shows as 9, and one counted twice
          // would show as 8.
          m.currentVehicles = 10;
        });
    // The traffic remover finds the player through the spawner, which adds nothing here.
    hc::testing::AddConfigured<hc::vehicle::TrafficSpawner>(
        engine, GameObject::Create("Spawner"), [](hc::vehicle::TrafficSpawner& s) {
          s.maxVehicles = 0;
          s.maxPedestrians = 0;
        });
  }
  ~Wrecks() override { hc::Assets::SetRoot(previousRoot_); }

  GameObject* Box(const char* name, const Vec3& centre, const Vec3& size, const char* tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform()->setPosition(centre);
    hc::testing::AddConfigured<hc::BoxCollider>(engine, go, [&](hc::BoxCollider& b) { b.size = size; });
    return go;
  }
  // Rounds to the nearest whole frame, since a quotient such as 0.3 / 0.02 can fall just under 15
  // in float and plain truncation would then lose a frame.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) engine.Frame(kFrame);
  }
  ExplodeGameObject* Car(const Vec3& at) {
    GameObject* car = hc::InstantiateTemplate("TrafficSaloon", at, hc::QuatIdentity());
    // ASSERT cannot be used in a function that returns a value, so a missing template is reported
    // here and handed on as null.
    EXPECT_NE(car, nullptr);
    return car ? car->GetComponent<ExplodeGameObject>() : nullptr;
  }

  hc::Engine engine;
  GameObject* ground = nullptr;
  GameObject* player = nullptr;
  hc::vehicle::TrafficManager* manager = nullptr;

 private:
  std::filesystem::path previousRoot_;
};

TEST_F(Wrecks, AnExplodedCarIsStrippedThrownUpBurntAndItsWheelsFlyToTheirOwnSides) {
  ExplodeGameObject* wreck = Car({0, 1, 0});
  ASSERT_NE(wreck, nullptr);
  GameObject* car = wreck->gameObject();
  hc::Ref<GameObject> carRef(car);
  Seconds(1);
  ASSERT_EQ(wreck->wheels.size(), 4u);
  // Left and right alternate, so odd indices are right-hand wheels. The sideways check further
  // down relies on this order.
  const char* order[] = {"RearLeft", "RearRight", "FrontLeft", "FrontRight"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(wreck->wheels[static_cast<std::size_t>(i)]->transform()->parent()->gameObject()->name(), order[i]);
  // The handles are copied before the explosion because the wheels are later detached and
  // destroyed, and a loose wheel can no longer be reached through the car's hierarchy.
  std::vector<hc::Ref<GameObject>> wheels(wreck->wheels.begin(), wreck->wheels.end());

  wreck->Explode();
  engine.Frame(kFrame);
  EXPECT_EQ(car->GetComponent<hc::vehicle::CarController>(), nullptr);
  EXPECT_EQ(car->GetComponent<hc::vehicle::TrafficAI>(), nullptr);
  EXPECT_TRUE(car->GetComponentsInChildren<hc::WheelCollider>(true).empty());
  EXPECT_FLOAT_EQ(car->GetComponent<hc::Rigidbody>()->mass, 1);
  EXPECT_NE(car->transform()->Find("Explosion"), nullptr) << "the effect rides with the wreck";
  auto* paint = car->GetComponentInChildren<RandomMatColor>();
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint->mat()->mainTexture, paint->destroyedTex);
  EXPECT_GT(car->GetComponent<hc::Rigidbody>()->velocity().y, 5) << "thrown upwards";

  Seconds(0.3f);  // the wheels go at 0.3 s
  engine.Frame(kFrame);  // and their push acts over the next step
  // The wreck may have turned in the air, so sideways is measured along its current right axis and
  // not along world x.
  const Vec3 right = car->transform()->right();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(order[i]);
    GameObject* wheel = wheels[static_cast<std::size_t>(i)].get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->transform()->parent(), nullptr) << "a loose body of its own";
    auto* body = wheel->GetComponent<hc::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(wheel->GetComponent<hc::SphereCollider>(), nullptr);
    EXPECT_EQ(wheel->GetComponent<hc::MeshRenderer>()->sharedMaterial(), wreck->matDestroy);
    const float sideways = glm::dot(body->velocity(), right);
    if (i % 2 == 1) {
      EXPECT_GT(sideways, 2) << "right-hand wheels fly right";
    } else {
      EXPECT_LT(sideways, -2) << "left-hand wheels fly left";
    }
  }
  EXPECT_EQ(manager->currentVehicles, 10) << "counted when the wreck goes";
  // The time adds up as 0.02 + 0.3 + 0.02 + 4.88 = 5.22 s. The next two steps bring it to 5.34 and
  // 5.38, which brackets the end of the wheels first and of the wreck after them.
  Seconds(4.88f);  // 5.22 s after the explosion
  EXPECT_TRUE(carRef);
  for (const auto& w : wheels) EXPECT_TRUE(w);
  Seconds(0.12f);  // 5.34 s: the wheels have gone
  for (const auto& w : wheels) EXPECT_FALSE(w);
  EXPECT_TRUE(carRef);
  Seconds(0.04f);  // 5.38 s: so has the wreck, counted once
  EXPECT_FALSE(carRef);
  EXPECT_EQ(manager->currentVehicles, 9);
  // Another second without change shows that the removal is not counted again.
  Seconds(1);
  EXPECT_EQ(manager->currentVehicles, 9);
}

TEST_F(Wrecks, TheCountDropsOnceWhetherTheWreckGoesNearOrIsClearedFarAway) {
  // Far from the player the traffic remover takes the wreck first and counts it; the wreck
  // itself then leaves the count alone.
  ExplodeGameObject* wreck = Car({0, 1, 0});
  hc::Ref<GameObject> car(wreck->gameObject());
  Seconds(0.5f);
  wreck->Explode();
  // Moving the player 400 m away, rather than the wreck, leaves the explosion undisturbed and
  // makes the remover see a distant car.
  player->transform()->setPosition({0, 0, -400});
  // At 0.2 s the wreck's own removal, more than 5 s after the explosion, is still far off, so only
  // the remover can have taken it.
  Seconds(0.2f);
  EXPECT_FALSE(car);
  EXPECT_EQ(manager->currentVehicles, 9);
  // Runs past the moment at which the wreck would have removed itself, when a second count would
  // show.
  Seconds(6);
  EXPECT_EQ(manager->currentVehicles, 9);

  // A car that cannot lose its wheels keeps them and leaves the count as it was.
  player->transform()->setPosition({0, 0, -20});
  ExplodeGameObject* kept = Car({10, 1, 0});
  kept->canDestroyWheels = false;
  hc::Ref<GameObject> keptCar(kept->gameObject());
  Seconds(0.5f);
  kept->Explode();
  Seconds(1);
  auto* controllerless = kept->gameObject();
  // The wheel models must still be descendants of the car, since detached wheels would have no
  // parent.
  for (hc::MeshRenderer* r : controllerless->GetComponentsInChildren<hc::MeshRenderer>()) {
    if (r->gameObject()->name() == "Model") {
      EXPECT_TRUE(r->transform()->IsChildOf(*controllerless->transform()));
    }
  }
  // That makes 5.5 s since the explosion, past the 5.38 s by which the first test's wreck had
  // gone. The count stays at 9, so lowering it belongs to the path that sheds the wheels.
  Seconds(4.5f);
  EXPECT_FALSE(keptCar);
  EXPECT_EQ(manager->currentVehicles, 9);
}

TEST_F(Wrecks, APulledCarExplodesOneSecondAfterItsFirstTouchOfTheGroundOnly) {
  // As the hook leaves it: stripped of its driving, flung, the damage watcher added.
  ExplodeGameObject* pulled = Car({0, 4, 0});
  ExplodeGameObject* onRoof = Car({30, 14, 0});
  // The roof's top is at 9.5 + 0.5 = 10, so the second car drops onto it from y 14 and has a real
  // landing on something other than the ground.
  Box("Roof", {30, 9.5f, 0}, {12, 1, 12});  // an untagged surface
  engine.Frame(kFrame);
  auto* health = pulled->GetComponent<hc::character::HealthController>();
  ASSERT_NE(health, nullptr);
  // Brings the health from 100 to 50, so that the 55 below shows the 5 being added to what is left
  // and not replacing it.
  health->ChangeHealth(-50);
  for (ExplodeGameObject* e : {pulled, onRoof}) {
    e->DestroyVehicleComponents();
    e->gameObject()->AddComponent<DamageCar>();
  }
  EXPECT_FLOAT_EQ(health->currentHealth(), 55) << "the pull gives the car 5 health";
  auto* damage = pulled->GetComponent<DamageCar>();
  float touched = -1;
  float exploded = -1;
  // At most 300 frames, or 6 s, so a car that never explodes ends the loop and fails at the
  // assertions instead of hanging the test. A time of -1 means not seen yet.
  for (int i = 0; i < 300 && exploded < 0; ++i) {
    engine.Frame(kFrame);
    if (touched < 0 && damage->isTriggered) touched = hc::Time::time();
    if (pulled->exploded()) exploded = hc::Time::time();
  }
  ASSERT_GT(touched, 0);
  ASSERT_GT(exploded, 0);
  // Both moments are noticed only at the end of a frame, so the measured second may be off by one
  // frame.
  EXPECT_NEAR(exploded - touched, 1, kFrame + 1e-4f);
  EXPECT_FALSE(onRoof->exploded());
  Seconds(3);
  EXPECT_FALSE(onRoof->exploded()) << "a surface that is not the ground never sets it off";
  EXPECT_FALSE(onRoof->GetComponent<DamageCar>()->isTriggered);
}

TEST_F(Wrecks, TheBlastKnocksDownPeopleNearbyPushesCarsAndScaresTheRest) {
  ExplodeGameObject* wreck = Car({0, 1, 0});
  // The distances separate the effects: the neighbour at 5 m and the shopper at 3 m are within the
  // blast, while the office worker at 20 m is only frightened.
  ExplodeGameObject* neighbour = Car({5, 1, 0});
  GameObject* near = hc::InstantiateTemplate("PedestrianShopper", {-3, 0, 0}, hc::QuatIdentity());
  GameObject* far = hc::InstantiateTemplate("PedestrianOffice", {0, 0, 20}, hc::QuatIdentity());
  ASSERT_TRUE(near && far);
  // The cars start 1 m up, so they get a second to settle and the speed measured later comes from
  // the blast and not from the drop.
  Seconds(1);
  wreck->Explode();
  Seconds(0.1f);
  EXPECT_TRUE(near->GetComponent<hc::character::Ragdoll>()->isLimp());
  EXPECT_EQ(near->GetComponent<hc::vehicle::Pedestrian>()->state(), hc::vehicle::kPedestrianDown);
  EXPECT_EQ(far->GetComponent<hc::vehicle::Pedestrian>()->state(), hc::vehicle::kPedestrianFleeing);
  EXPECT_FALSE(far->GetComponent<hc::character::HealthController>()->isDead());
  // The neighbour stands on the +x side of the wreck, so being pushed away means a positive x
  // velocity.
  EXPECT_GT(neighbour->GetComponent<hc::Rigidbody>()->velocity().x, 0.5f) << "pushed away";
  auto* neighbourHealth = neighbour->GetComponent<hc::character::HealthController>();
  EXPECT_LT(neighbourHealth->currentHealth(), neighbourHealth->maxHealth);
  EXPECT_FALSE(neighbour->exploded()) << "one wreck does not set off the next";
}

}  // namespace
