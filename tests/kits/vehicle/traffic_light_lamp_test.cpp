/*
 * Steps a traffic manager and one traffic light prop together and checks which lamp object is
 * active as the signal time moves on. The lamp component follows phase 1 of the road's only signal
 * and switches the three child objects it is given.
 */
#include "kits/vehicle/traffic_light_lamp.h"

#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/vehicle_types.h"
#include "road_fixture.h"

namespace hc::vehicle {
namespace {

TEST(TrafficLightLampShows, OnlyTheLampOfTheSignalsCurrentStateIsLit) {
  RegisterCoreTypes();
  RegisterVehicleTypes();
  Engine engine;
  auto* managerObject = GameObject::Create("Traffic");
  engine.SuspendLifecycle();
  auto* manager = managerObject->AddComponent<TrafficManager>();
  manager->roadNetwork = "";
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*managerObject);
  manager->SetRoadNetwork(RoadNetworkFromJson(test::StraightRoad(), "t").Value());

  auto* prop = GameObject::Create("TrafficLight");
  auto* red = GameObject::Create("Red");
  auto* amber = GameObject::Create("Amber");
  auto* green = GameObject::Create("Green");
  for (GameObject* lamp : {red, amber, green}) lamp->transform()->SetParent(prop->transform());
  engine.SuspendLifecycle();
  auto* lamp = prop->AddComponent<TrafficLightLamp>();
  lamp->signal = 0;
  lamp->phase = 1;
  lamp->redLamp = red;
  lamp->amberLamp = amber;
  lamp->greenLamp = green;
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*prop);

  // Gives the letters of the active lamps, so a match with a single letter also proves the other
  // two are off.
  auto lit = [&] {
    return std::string(red->activeSelf() ? "R" : "") + (amber->activeSelf() ? "A" : "") +
           (green->activeSelf() ? "G" : "");
  };
  engine.Frame(0.5f);
  EXPECT_EQ(lit(), "R");  // phase 0 is green first
  while (manager->signalTime() < 14) engine.Frame(0.25f);
  // Phase 1 is green from 13 to 23 s and amber until 25 s, so 14 and 24 each fall inside one
  // state.
  EXPECT_EQ(lit(), "G");
  EXPECT_EQ(lamp->state(), LightState::Green);
  while (manager->signalTime() < 24) engine.Frame(0.25f);
  EXPECT_EQ(lit(), "A");

  lamp->signal = 7;  // not in the network
  engine.Frame(0.25f);
  // A signal that does not exist shows red.
  EXPECT_EQ(lit(), "R");
}

}  // namespace
}  // namespace hc::vehicle
