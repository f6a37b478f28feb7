#pragma once

#include <array>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/enum_members.h"
#include "engine/core/global_event.h"
#include "engine/core/transform.h"
#include "game/abilities/ik_controll.h"
#include "game/vehicles/bike_components.h"
#include "game/vehicles/car_components.h"
#include "game/vehicles/character_components.h"
#include "kits/character/generic_input.h"
#include "kits/vehicle/control_object.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/wheeled_vehicle.h"

// Steps of the car sequence: walk to the door, open it, climb in, pull it shut, drive, climb
// out, shut it from outside.
enum class vPlayerCarStatus : int { Idle = 0, OpenDoor = 1, inCar = 2, RollDoor = 3, Sit = 4, OutCar = 5, CloseDoor = 6 };
constexpr auto MembersOf(vPlayerCarStatus) {
  using S = vPlayerCarStatus;
  return std::to_array<hc::EnumMember<S>>({{S::Idle, "Idle"}, {S::OpenDoor, "OpenDoor"}, {S::inCar, "inCar"},
                                           {S::RollDoor, "RollDoor"}, {S::Sit, "Sit"}, {S::OutCar, "OutCar"},
                                           {S::CloseDoor, "CloseDoor"}});
}

// Steps of the motorbike sequence: walk up, swing on, ride, get off.
enum class vPlayerBikeStatus : int { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };
constexpr auto MembersOf(vPlayerBikeStatus) {
  using S = vPlayerBikeStatus;
  return std::to_array<hc::EnumMember<S>>(
      {{S::Idle, "Idle"}, {S::GettingOn, "GettingOn"}, {S::Sit, "Sit"}, {S::GettingOff, "GettingOff"}});
}

// On the hero: takes over a car or motorbike of the city traffic and gives it back. Standing in
// a vehicle's "HandleTrigger" volume shows the vehicle kit's get-in button; asking to get in
// runs the sequence frame by frame: the hero's movement, combat and physics go off, he is
// parented to the seat and walked, turned and animated into it (a car's door swings open and
// shut), the vehicle camera takes over from his own and the traffic AI hands the wheel to the
// player (status 3). Asking to get out runs it back and leaves him beside the vehicle, which
// idles with the engine on (status 1). With `directSit` he is put on the seat at once and set
// down 2 to 4 m off on x and z when he leaves.
class DriveVehicleInvector : public hc::Component {
 public:
  // Configured.
  bool directSit = false;
  CharacterComponents characterComponents;
  // Getting in and, while seated, getting out, in simple control mode.
  hc::character::GenericInput enterExitInput{"E", "", ""};
  hc::GlobalEvent* eventEnterVehicle = nullptr;
  hc::GlobalEvent* eventExitVehicle = nullptr;

  // Run-time.
  bool gettingOnCar = false;
  bool gettingOnBike = false;
  hc::Ref<CarComponents> carComponents;
  hc::Ref<hc::vehicle::TrafficAI> m_AIVehicle;
  hc::Ref<hc::vehicle::CarController> m_VehicleControl;
  hc::Ref<hc::Transform> handleTrigger;
  hc::Ref<hc::Transform> door;
  hc::Ref<hc::Transform> sitPoint;

  vPlayerCarStatus playerCarStatus() const { return playerCarStatus_; }
  vPlayerBikeStatus playerBikeStatus() const { return playerBikeStatus_; }
  BikeComponents* bikeComponents() const { return bikeComponents_.get(); }

  // Hands the car whose root holds `car` to the hero: the car sequence starts on the next frame
  // without asking for the get-in input.
  void SetPlayerVehicle(hc::GameObject* car);

  void Start() override;
  void Update() override;
  void OnTriggerStay(hc::Collider& other) override;
  void OnTriggerExit(hc::Collider& other) override;

 private:
  void TakeCar(hc::GameObject& root);
  void TakeBike(hc::GameObject& root);
  // The traffic driver of a vehicle taken from the traffic gets out and runs off.
  void DriverLeaves();

  void AnimatedCar();
  void AnimatedBike();
  void DirectCar();
  void DirectBike();
  void FinishCar();
  void FinishBike();
  // Puts the hero back 2 to 4 m off the handle point on x and z after a direct sequence.
  void DirectExit();

  void SwitchCharacter(bool active);
  bool ExitRequested() const;
  // A direct sequence seats the hero in the frame the get-in input took the vehicle; in simple
  // control mode that input counts as an exit request only once it has been let go since.
  bool DirectExitRequested();
  void ShowGetInButton(bool shown) const;
  // The vehicle camera on this vehicle, or the hero's own camera back.
  void VehicleView(const CameraViewSetting& view);
  void HeroView();
  void SetTrafficStatus(int status);
  // The hero's hands and feet on the motorbike's grips and pegs, his eyes on its look-at point
  // when it has one; or let go.
  void PinToBike(bool lookAt);
  void ReleaseBike();
  float NormalizedTime() const;
  void PlayState(const char* state, bool fromStart);

  hc::Ref<hc::Animator> m_Animator;
  hc::Ref<BikeComponents> bikeComponents_;
  hc::Ref<hc::vehicle::MotorbikeController> m_BikeControl;
  hc::Ref<hc::vehicle::ControlObject> controlObject_;
  hc::Ref<IkControll> _driverIkControl;
  vPlayerCarStatus playerCarStatus_ = vPlayerCarStatus::Idle;
  vPlayerBikeStatus playerBikeStatus_ = vPlayerBikeStatus::Idle;
  bool exitInputReleased_ = false;
};
