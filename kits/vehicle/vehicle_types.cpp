/*
 * Describes component classes to the type registry under text names, so that they can be found,
 * filled and called by name. Each chain names one class, lists its members and ends in Register.
 * Field hands over a member pointer to a stored value, Property a getter for state the object
 * works out itself, and Op a method to call. WheeledVehicle stands ahead of the car and motorbike
 * chains, which name it as their base.
 */
#include "kits/vehicle/vehicle_types.h"

#include "engine/core/type_registry.h"
#include "kits/vehicle/control_object.h"
#include "kits/vehicle/pedestrian.h"
#include "kits/vehicle/random_paint.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_light_lamp.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "kits/vehicle/vehicle_camera.h"
#include "kits/vehicle/wheeled_vehicle.h"

namespace hc::vehicle {

// The strings are independent of the C++ names: a member can be renamed without touching its
// string, but changing a string cuts off data that still uses the old one. A new configured member
// needs its own entry here before it can be reached by name.
void RegisterVehicleTypes() {
  // The driver's `input` has no entry, as the driver sets it while the game runs; `engineOn` does
  // have one. Speed is worked out from the rigid body on each read and is 0 without one, while the
  // steering angle is the eased value the wheels were last given, not the one asked for.
  TypeBuilder<WheeledVehicle>("WheeledVehicle")
      .Field("wheels", &WheeledVehicle::wheels)
      .Field("drivetrain", &WheeledVehicle::drivetrain)
      .Field("centerOfMass", &WheeledVehicle::centerOfMass)
      .Field("maxBrakeTorque", &WheeledVehicle::maxBrakeTorque)
      .Field("handBrakeTorque", &WheeledVehicle::handBrakeTorque)
      .Field("maxSteerAngle", &WheeledVehicle::maxSteerAngle)
      .Field("highSpeedSteerAngle", &WheeledVehicle::highSpeedSteerAngle)
      .Field("steerNarrowSpeed", &WheeledVehicle::steerNarrowSpeed)
      .Field("steerSpeed", &WheeledVehicle::steerSpeed)
      .Field("topSpeed", &WheeledVehicle::topSpeed)
      .Field("reverseSpeed", &WheeledVehicle::reverseSpeed)
      .Field("engineOn", &WheeledVehicle::engineOn)
      .Property("speed", [](const WheeledVehicle& v) { return v.forwardSpeed(); })
      .Property("steerAngle", [](const WheeledVehicle& v) { return v.steerAngle(); })
      .Register();
  // Only the door sounds are listed; wheels, drivetrain and limits belong to the base type, so an
  // entry added there serves cars and motorbikes alike.
  TypeBuilder<CarController>("CarController")
      .Base<WheeledVehicle>()
      .Field("openDoorSound", &CarController::openDoorSound)
      .Field("closeDoorSound", &CarController::closeDoorSound)
      .Register();
  // `lean` gives the angle the balance last aimed for, in degrees and positive to the right, not
  // the roll the body has at that moment. The time spent fallen has no entry.
  TypeBuilder<MotorbikeController>("MotorbikeController")
      .Base<WheeledVehicle>()
      .Field("maxLean", &MotorbikeController::maxLean)
      .Field("fullLeanSpeed", &MotorbikeController::fullLeanSpeed)
      .Field("balanceRate", &MotorbikeController::balanceRate)
      .Field("balanceGrip", &MotorbikeController::balanceGrip)
      .Field("fallenWait", &MotorbikeController::fallenWait)
      .Property("lean", [](const MotorbikeController& m) { return m.lean(); })
      .Register();
  // Lane, target speed and stuck time go out through getters alone, so a reader can follow what
  // the driver is doing without a way to set it here.
  TypeBuilder<TrafficAI>("TrafficAI")
      .Field("status", &TrafficAI::status)
      .Field("length", &TrafficAI::length)
      .Field("sensorRange", &TrafficAI::sensorRange)
      .Field("minGap", &TrafficAI::minGap)
      .Field("timeHeadway", &TrafficAI::timeHeadway)
      .Field("stopLineOffset", &TrafficAI::stopLineOffset)
      .Field("comfortDeceleration", &TrafficAI::comfortDeceleration)
      .Field("blockedWait", &TrafficAI::blockedWait)
      .Field("respawnAfter", &TrafficAI::respawnAfter)
      .Field("body", &TrafficAI::body)
      .Field("sensorMask", &TrafficAI::sensorMask)
      .Property("lane", [](const TrafficAI& a) { return a.lane(); })
      .Property("targetSpeed", [](const TrafficAI& a) { return a.targetSpeed(); })
      .Property("stuckSeconds", [](const TrafficAI& a) { return a.stuckSeconds(); })
      .Register();
  // The two counts are plain fields of the manager. The spawner has methods with the same names,
  // but they are not registered, so by name the counts are found here.
  TypeBuilder<TrafficManager>("TrafficManager")
      .Field("roadNetwork", &TrafficManager::roadNetwork)
      .Field("player", &TrafficManager::player)
      .Field("vehicleCamera", &TrafficManager::vehicleCamera)
      .Field("thirdPersonCamera", &TrafficManager::thirdPersonCamera)
      .Field("currentVehicles", &TrafficManager::currentVehicles)
      .Field("currentPedestrians", &TrafficManager::currentPedestrians)
      .Register();
  // The state goes out as a plain number. If the values behind state() are renumbered, whoever
  // compares with that number has to change too.
  TypeBuilder<Pedestrian>("Pedestrian")
      .Field("walkSpeed", &Pedestrian::walkSpeed)
      .Field("runSpeed", &Pedestrian::runSpeed)
      .Field("acceleration", &Pedestrian::acceleration)
      .Field("sideOffset", &Pedestrian::sideOffset)
      .Field("fleeSeconds", &Pedestrian::fleeSeconds)
      .Field("threatRadius", &Pedestrian::threatRadius)
      .Field("radius", &Pedestrian::radius)
      .Field("restChance", &Pedestrian::restChance)
      .Field("restSeconds", &Pedestrian::restSeconds)
      .Field("lieSeconds", &Pedestrian::lieSeconds)
      .Property("state", [](const Pedestrian& p) { return static_cast<int>(p.state()); })
      .Property("sidewalk", [](const Pedestrian& p) { return p.sidewalk(); })
      .Property("speed", [](const Pedestrian& p) { return p.speed(); })
      .Register();
  // These are the members the header lists as configured. The shared instance, the attempt budget
  // and the lane list are run-time state and stay out.
  TypeBuilder<TrafficSpawner>("TrafficSpawner")
      .Field("vehicles", &TrafficSpawner::vehicles)
      .Field("pedestrians", &TrafficSpawner::pedestrians)
      .Field("maxVehicles", &TrafficSpawner::maxVehicles)
      .Field("maxPedestrians", &TrafficSpawner::maxPedestrians)
      .Field("minSpawnDistance", &TrafficSpawner::minSpawnDistance)
      .Field("maxSpawnDistance", &TrafficSpawner::maxSpawnDistance)
      .Field("attemptsPerSecond", &TrafficSpawner::attemptsPerSecond)
      .Field("vehicleHalfLength", &TrafficSpawner::vehicleHalfLength)
      .Field("vehicleHalfWidth", &TrafficSpawner::vehicleHalfWidth)
      .Field("vehicleHeight", &TrafficSpawner::vehicleHeight)
      .Field("vehicleLayer", &TrafficSpawner::vehicleLayer)
      .Field("minPedestrianDistance", &TrafficSpawner::minPedestrianDistance)
      .Field("maxPedestrianDistance", &TrafficSpawner::maxPedestrianDistance)
      .Field("pedestrianRadius", &TrafficSpawner::pedestrianRadius)
      .Field("pedestrianLayer", &TrafficSpawner::pedestrianLayer)
      .Field("pedestrianHeight", &TrafficSpawner::pedestrianHeight)
      .Register();
  // As with pedestrians, the state is turned into a number for readers by name.
  TypeBuilder<TrafficLightLamp>("TrafficLightLamp")
      .Field("signal", &TrafficLightLamp::signal)
      .Field("phase", &TrafficLightLamp::phase)
      .Field("redLamp", &TrafficLightLamp::redLamp)
      .Field("amberLamp", &TrafficLightLamp::amberLamp)
      .Field("greenLamp", &TrafficLightLamp::greenLamp)
      .Property("state", [](const TrafficLightLamp& l) { return static_cast<int>(l.state()); })
      .Register();
  // `driving` is a static member, one value shared by all control objects, so it is registered on
  // the class and not per instance. The two ops make getting in and out callable by name, without
  // the button.
  TypeBuilder<ControlObject>("ControlObject")
      .StaticField("driving", &ControlObject::driving)
      .Field("controlMode", &ControlObject::controlMode)
      .Field("getInButton", &ControlObject::getInButton)
      .Field("drivingTime", &ControlObject::drivingTime)
      .Property("drivingTimer", [](const ControlObject& c) { return c.drivingTimer(); })
      .Op("GetInVehicle", &ControlObject::GetInVehicle)
      .Op("GetOutVehicle", &ControlObject::GetOutVehicle)
      .Register();
  // The op takes the same step through the views as the C key. The smoothed yaw and the placed
  // flag stay private, so the current view is the only part of the camera's own state that can be
  // read here.
  TypeBuilder<VehicleCamera>("VehicleCamera")
      .Field("target", &VehicleCamera::target)
      .Field("cameraViews", &VehicleCamera::cameraViews)
      .Field("distance", &VehicleCamera::distance)
      .Field("height", &VehicleCamera::height)
      .Field("Angle", &VehicleCamera::Angle)
      .Field("rotationDamping", &VehicleCamera::rotationDamping)
      .Field("collisionMask", &VehicleCamera::collisionMask)
      .Field("clipMargin", &VehicleCamera::clipMargin)
      .Property("currentView", [](const VehicleCamera& c) { return c.currentView(); })
      .Op("SwitchView", &VehicleCamera::SwitchView)
      .Register();
  // This type offers fields only, with no getter or operation.
  TypeBuilder<RandomPaint>("RandomPaint")
      .Field("colors", &RandomPaint::colors)
      .Field("panels", &RandomPaint::panels)
      .Register();
}

}  // namespace hc::vehicle
