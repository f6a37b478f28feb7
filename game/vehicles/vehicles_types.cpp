/*
 * Describes the game's vehicle, camera, driver and character classes to the engine's type registry
 * in one function. Engine and kit registrations run first, then one builder chain per class pairs
 * names with member pointers and finishes with Register. Most chains list only data fields;
 * Aircraft and DriveVehicleInvector also expose computed properties and callable operations. The
 * animator state behaviours at the end go through a builder of their own.
 */
#include "game/vehicles/vehicles_types.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material_codec.h"
#include "engine/render/render_types.h"
#include "game/vehicles/aircraft.h"
#include "game/vehicles/bike_components.h"
#include "game/vehicles/cam_target.h"
#include "game/vehicles/car_camera.h"
#include "game/vehicles/car_camera2.h"
#include "game/vehicles/car_components.h"
#include "game/vehicles/car_colors.h"
#include "game/vehicles/car_model_control.h"
#include "game/vehicles/car_motor.h"
#include "game/vehicles/character_driver_controller.h"
#include "game/vehicles/collider_mesh_from_filter.h"
#include "game/vehicles/drive_vehicle_invector.h"
#include "game/vehicles/get_in_vehicle.h"
#include "game/vehicles/get_out_vehicle.h"
#include "game/vehicles/inside_vehicle.h"
#include "game/vehicles/paraglider.h"
#include "game/vehicles/physics_character_controller.h"
#include "game/vehicles/player_tracker.h"
#include "game/vehicles/player_vehicle_handler.h"
#include "game/vehicles/root_motion_off.h"
#include "kits/character/character_types.h"
#include "kits/skidmarks/skidmark_types.h"
#include "kits/vehicle/vehicle_types.h"

// A new vehicle class needs its include above and a chain in this function. The member pointers
// are formed in a free function, so each listed member must be accessible from outside its class;
// making one private stops the build. The Wheel record has no chain here because it lists its own
// fields in Wheel::Describe.
void RegisterVehiclesTypes() {
  // Engine modules come first, then the kits, then the game's own classes. When a class below
  // gains a field whose type comes from another module, that module's registration belongs in this
  // block, ahead of the builders.
  hc::RegisterPhysicsTypes();
  hc::RegisterAudioTypes();
  hc::RegisterAnimTypes();
  hc::RegisterRenderTypes();
  hc::skidmarks::RegisterSkidmarkTypes();
  hc::character::RegisterCharacterTypes();
  hc::vehicle::RegisterVehicleTypes();
  // The string is the name the registry knows and the pointer is the member behind it, so renaming
  // a member in C++ leaves the registered name alone until the string is changed too. Values such
  // as velocity and currentTorque go through the same Field call as maxEngineTorque, so nothing
  // here marks one as state and another as a setting.
  hc::TypeBuilder<CarMotor>("CarMotor")
      .Field("angularVelocity", &CarMotor::angularVelocity)
      .Field("centerOfMass", &CarMotor::centerOfMass)
      .Field("velocity", &CarMotor::velocity)
      .Field("RBVelocity", &CarMotor::RBVelocity)
      .Field("jumpDistance", &CarMotor::jumpDistance)
      .Field("wheelsUp", &CarMotor::wheelsUp)
      .Field("wheels", &CarMotor::wheels)
      .Field("body", &CarMotor::body)
      .Field("steerAngle", &CarMotor::steerAngle)
      .Field("currentTorque", &CarMotor::currentTorque)
      .Field("rampWheel", &CarMotor::rampWheel)
      .Field("ramps", &CarMotor::ramps)
      .Field("parked", &CarMotor::parked)
      .Field("hasDriver", &CarMotor::hasDriver)
      .Field("maxEngineTorque", &CarMotor::maxEngineTorque)
      .Register();
  // Fields keep their exact spelling, with or without the m_ prefix. That makes m_MaxEnginePower
  // and MaxEnginePower two separate entries: the first points at the member itself, while the
  // second calls the accessor through a lambda on a const Aircraft and is given no setter.
  // Immobilize and Reset are registered as operations under their method names.
  hc::TypeBuilder<Aircraft>("Aircraft")
      .Field("m_MaxEnginePower", &Aircraft::m_MaxEnginePower)
      .Field("m_Lift", &Aircraft::m_Lift)
      .Field("m_ZeroLiftSpeed", &Aircraft::m_ZeroLiftSpeed)
      .Field("m_RollEffect", &Aircraft::m_RollEffect)
      .Field("m_PitchEffect", &Aircraft::m_PitchEffect)
      .Field("m_YawEffect", &Aircraft::m_YawEffect)
      .Field("m_BankedTurnEffect", &Aircraft::m_BankedTurnEffect)
      .Field("m_AerodynamicEffect", &Aircraft::m_AerodynamicEffect)
      .Field("m_AutoTurnPitch", &Aircraft::m_AutoTurnPitch)
      .Field("m_AutoRollLevel", &Aircraft::m_AutoRollLevel)
      .Field("m_AutoPitchLevel", &Aircraft::m_AutoPitchLevel)
      .Field("m_AirBrakesEffect", &Aircraft::m_AirBrakesEffect)
      .Field("m_ThrottleChangeSpeed", &Aircraft::m_ThrottleChangeSpeed)
      .Field("m_DragIncreaseFactor", &Aircraft::m_DragIncreaseFactor)
      .Field("Altitude", &Aircraft::Altitude)
      .Field("Throttle", &Aircraft::Throttle)
      .Field("AirBrakes", &Aircraft::AirBrakes)
      .Field("ForwardSpeed", &Aircraft::ForwardSpeed)
      .Field("EnginePower", &Aircraft::EnginePower)
      .Field("RollAngle", &Aircraft::RollAngle)
      .Field("PitchAngle", &Aircraft::PitchAngle)
      .Field("RollInput", &Aircraft::RollInput)
      .Field("PitchInput", &Aircraft::PitchInput)
      .Field("YawInput", &Aircraft::YawInput)
      .Field("ThrottleInput", &Aircraft::ThrottleInput)
      .Field("m_OriginalDrag", &Aircraft::m_OriginalDrag)
      .Field("m_OriginalAngularDrag", &Aircraft::m_OriginalAngularDrag)
      .Field("m_AeroFactor", &Aircraft::m_AeroFactor)
      .Field("m_Immobilized", &Aircraft::m_Immobilized)
      .Field("m_BankedTurnAmount", &Aircraft::m_BankedTurnAmount)
      .Field("m_Rigidbody", &Aircraft::m_Rigidbody)
      .Field("carMotor", &Aircraft::carMotor)
      .Field("launchVelocity", &Aircraft::launchVelocity)
      .Field("velocityDirection", &Aircraft::velocityDirection)
      .Field("maxSpeed", &Aircraft::maxSpeed)
      .Field("lastTime", &Aircraft::lastTime)
      .Property("MaxEnginePower", [](const Aircraft& a) { return a.MaxEnginePower(); })
      .Op("Immobilize", &Aircraft::Immobilize)
      .Op("Reset", &Aircraft::Reset)
      .Register();
  // CarCamera2 and CarCamera are registered as unrelated types with no field name in common: this
  // one has target, height and distance where the other has cameraTarget, cameraHeight and
  // cameraDistance. Values stored by name for one therefore do not fit the other.
  hc::TypeBuilder<CarCamera2>("CarCamera2")
      .Field("target", &CarCamera2::target)
      .Field("height", &CarCamera2::height)
      .Field("positionDamping", &CarCamera2::positionDamping)
      .Field("velocityDamping", &CarCamera2::velocityDamping)
      .Field("distance", &CarCamera2::distance)
      .Field("ignoreLayers", &CarCamera2::ignoreLayers)
      .Register();
  hc::TypeBuilder<CarCamera>("CarCamera")
      .Field("cameraHeight", &CarCamera::cameraHeight)
      .Field("cameraDistance", &CarCamera::cameraDistance)
      .Field("cameraTarget", &CarCamera::cameraTarget)
      .Field("targetOffset", &CarCamera::targetOffset)
      .Register();
  // Five of these names, from wasAttacking to rightButtonDown, also appear in the
  // PhysicsCharacterController chain. The two lists are independent, so adding or renaming an
  // entry in one leaves the other as it is.
  hc::TypeBuilder<CharacterDriverController>("CharacterDriverController")
      .Field("floorPlane", &CharacterDriverController::floorPlane)
      .Field("WeaponState", &CharacterDriverController::WeaponState)
      .Field("wasAttacking", &CharacterDriverController::wasAttacking)
      .Field("movementTargetPosition", &CharacterDriverController::movementTargetPosition)
      .Field("attackPos", &CharacterDriverController::attackPos)
      .Field("lookAtPos", &CharacterDriverController::lookAtPos)
      .Field("rightButtonDown", &CharacterDriverController::rightButtonDown)
      .Register();
  // The name carMotor is used by this class, Aircraft and Paraglider alike; each chain binds it to
  // the member of its own class.
  hc::TypeBuilder<CarModelControl>("CarModelControl")
      .Field("vehicleType", &CarModelControl::vehicleType)
      .Field("entryPoints", &CarModelControl::entryPoints)
      .Field("carMotor", &CarModelControl::carMotor)
      .Field("collider", &CarModelControl::collider)
      .Register();
  hc::TypeBuilder<CarColors>("CarColors")
      .Field("skinPlate", &CarColors::skinPlate)
      .Field("facePlate", &CarColors::facePlate)
      .Field("skinColors", &CarColors::skinColors)
      .Field("skinColorCurrentIndex", &CarColors::skinColorCurrentIndex)
      .Field("skinColorOldIndex", &CarColors::skinColorOldIndex)
      .Register();
  // Both entries are references to transforms rather than coordinates, so moving the referenced
  // object moves the place. The class has no methods, which makes these two references everything
  // it contributes.
  hc::TypeBuilder<PlayerVehicleHandler>("PlayerVehicleHandler")
      .Field("carPos", &PlayerVehicleHandler::carPos)
      .Field("bikePos", &PlayerVehicleHandler::bikePos)
      .Register();
  // Apart from door, each name here is also registered for BikeComponents, but as a separate
  // entry. A field meant for both kinds of vehicle has to be added to both chains.
  hc::TypeBuilder<CarComponents>("CarComponents")
      .Field("handleTrigger", &CarComponents::handleTrigger)
      .Field("door", &CarComponents::door)
      .Field("sitPoint", &CarComponents::sitPoint)
      .Field("driver", &CarComponents::driver)
      .Field("deathSoundClips", &CarComponents::deathSoundClips)
      .Field("cameraViewSetting", &CarComponents::cameraViewSetting)
      .Field("driving", &CarComponents::driving)
      .Register();
  // Beyond the six names shared with CarComponents, this chain adds the ik entries and
  // getOffPoint, and it has no door.
  hc::TypeBuilder<BikeComponents>("BikeComponents")
      .Field("handleTrigger", &BikeComponents::handleTrigger)
      .Field("sitPoint", &BikeComponents::sitPoint)
      .Field("ikHandR", &BikeComponents::ikHandR)
      .Field("ikHandL", &BikeComponents::ikHandL)
      .Field("ikFootR", &BikeComponents::ikFootR)
      .Field("ikFootL", &BikeComponents::ikFootL)
      .Field("ikLookAt", &BikeComponents::ikLookAt)
      .Field("ikLookAtPos", &BikeComponents::ikLookAtPos)
      .Field("cameraViewSetting", &BikeComponents::cameraViewSetting)
      .Field("driver", &BikeComponents::driver)
      .Field("deathSoundClips", &BikeComponents::deathSoundClips)
      .Field("getOffPoint", &BikeComponents::getOffPoint)
      .Field("driving", &BikeComponents::driving)
      .Register();
  using DVI = DriveVehicleInvector;
  // DVI only shortens the member pointers; the registered name is the full class name in the
  // string. The two status properties are read through accessors and cast to int, so a reader gets
  // a number, and renumbering the statuses changes what it sees. Neither property is given a
  // setter, and SetPlayerVehicle is exposed as an operation instead.
  hc::TypeBuilder<DVI>("DriveVehicleInvector")
      .Field("directSit", &DVI::directSit)
      .Field("characterComponents", &DVI::characterComponents)
      .Field("enterExitInput", &DVI::enterExitInput)
      .Field("eventEnterVehicle", &DVI::eventEnterVehicle)
      .Field("eventExitVehicle", &DVI::eventExitVehicle)
      .Field("gettingOnCar", &DVI::gettingOnCar)
      .Field("gettingOnBike", &DVI::gettingOnBike)
      .Field("carComponents", &DVI::carComponents)
      .Field("m_AIVehicle", &DVI::m_AIVehicle)
      .Field("m_VehicleControl", &DVI::m_VehicleControl)
      .Field("handleTrigger", &DVI::handleTrigger)
      .Field("door", &DVI::door)
      .Field("sitPoint", &DVI::sitPoint)
      .Property("playerCarStatus", [](const DVI& d) { return static_cast<int>(d.playerCarStatus()); })
      .Property("playerBikeStatus", [](const DVI& d) { return static_cast<int>(d.playerBikeStatus()); })
      .Op("SetPlayerVehicle", &DVI::SetPlayerVehicle)
      .Register();
  // The source field is all the registry learns of this class; other members, if added, stay
  // unknown to it until they are listed here.
  hc::TypeBuilder<ColliderMeshFromFilter>("ColliderMeshFromFilter")
      .Field("source", &ColliderMeshFromFilter::source)
      .Register();
  using PCC = PhysicsCharacterController;
  // PlayerTracker depends on insideVehicle and targetCar together: with insideVehicle true but
  // targetCar null, the camera stays on the character.
  hc::TypeBuilder<PCC>("PhysicsCharacterController")
      .Field("physicsController", &PCC::physicsController)
      .Field("wasAttacking", &PCC::wasAttacking)
      .Field("stop", &PCC::stop)
      .Field("movementTargetPosition", &PCC::movementTargetPosition)
      .Field("attackPos", &PCC::attackPos)
      .Field("lookAtPos", &PCC::lookAtPos)
      .Field("cars", &PCC::cars)
      .Field("targetCar", &PCC::targetCar)
      .Field("usingCar", &PCC::usingCar)
      .Field("insideVehicle", &PCC::insideVehicle)
      .Field("entryPoint", &PCC::entryPoint)
      .Field("rightButtonDown", &PCC::rightButtonDown)
      .Register();
  // The class and its first field differ only in the case of the first letter, so take care with
  // the spelling of both strings.
  hc::TypeBuilder<Paraglider>("Paraglider")
      .Field("paraglider", &Paraglider::paraglider)
      .Field("carMotor", &Paraglider::carMotor)
      .Register();
  // A target set through the registry lasts only until a PlayerTracker that refers to this object
  // updates, since Update assigns target again whenever its own references are set.
  hc::TypeBuilder<CamTarget>("CamTarget")
      .Field("target", &CamTarget::target)
      .Field("camSpeed", &CamTarget::camSpeed)
      .Field("lerpPos", &CamTarget::lerpPos)
      .Register();
  // Both references have to be filled in for the tracker to act; with either one null, Update
  // returns and the camera target keeps its last value.
  hc::TypeBuilder<PlayerTracker>("PlayerTracker")
      .Field("camTarget", &PlayerTracker::camTarget)
      .Field("playerController", &PlayerTracker::playerController)
      .Register();
  // Classes attached to animator states use BehaviourTypeBuilder instead of TypeBuilder. This one
  // and the next two each register a single field, character.
  hc::BehaviourTypeBuilder<GetInVehicle>("GetInVehicle").Field("character", &GetInVehicle::character).Register();
  hc::BehaviourTypeBuilder<InsideVehicle>("InsideVehicle").Field("character", &InsideVehicle::character).Register();
  hc::BehaviourTypeBuilder<GetOutVehicle>("GetOutVehicle").Field("character", &GetOutVehicle::character).Register();
  // Only the data field is listed. OnStateEnter and OnStateExit are virtual overrides, reached
  // through the base class, and need no entry here.
  hc::BehaviourTypeBuilder<RootMotionOff>("RootMotionOff")
      .Field("ColliderTestTime", &RootMotionOff::ColliderTestTime)
      .Register();
}
