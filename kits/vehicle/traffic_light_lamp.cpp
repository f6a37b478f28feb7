/*
 * Each frame, sets a traffic-light prop's lamps to the manager's signal state, touching them only
 * when there is something to change.
 */
#include "kits/vehicle/traffic_light_lamp.h"

#include "kits/vehicle/traffic_manager.h"

namespace hc::vehicle {

void TrafficLightLamp::Start() { Update(); }

void TrafficLightLamp::Update() {
  const TrafficManager* manager = TrafficManager::ins.get();
  Show(manager ? manager->SignalState(signal, phase) : LightState::Red);
}

void TrafficLightLamp::Show(LightState state) {
  // The first call must pass, since state_ starts as Red before any lamp was set.
  if (shown_ && state == state_) return;
  state_ = state;
  shown_ = true;
  if (GameObject* lamp = redLamp.get()) lamp->SetActive(state == LightState::Red);
  if (GameObject* lamp = amberLamp.get()) lamp->SetActive(state == LightState::Amber);
  if (GameObject* lamp = greenLamp.get()) lamp->SetActive(state == LightState::Green);
}

}  // namespace hc::vehicle
