#include "kits/vehicle/vehicle_types.h"

#include "engine/core/type_registry.h"
#include "kits/vehicle/traffic_light_lamp.h"
#include "kits/vehicle/traffic_manager.h"

namespace hc::vehicle {

void RegisterVehicleTypes() {
  TypeBuilder<TrafficManager>("TrafficManager")
      .Field("roadNetwork", &TrafficManager::roadNetwork)
      .Field("player", &TrafficManager::player)
      .Field("thirdPersonCamera", &TrafficManager::thirdPersonCamera)
      .Field("currentVehicles", &TrafficManager::currentVehicles)
      .Field("currentPedestrians", &TrafficManager::currentPedestrians)
      .Register();
  TypeBuilder<TrafficLightLamp>("TrafficLightLamp")
      .Field("signal", &TrafficLightLamp::signal)
      .Field("phase", &TrafficLightLamp::phase)
      .Field("redLamp", &TrafficLightLamp::redLamp)
      .Field("amberLamp", &TrafficLightLamp::amberLamp)
      .Field("greenLamp", &TrafficLightLamp::greenLamp)
      .Property("state", [](const TrafficLightLamp& l) { return static_cast<int>(l.state()); })
      .Register();
}

}  // namespace hc::vehicle
