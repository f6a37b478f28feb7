/*
 * Registers the utility components under string names, with the fields, getter properties and
 * callable operations each one exposes. Every chain starts from a type name and takes effect
 * through its closing Register call. The strings are separate from the C++ identifiers, so
 * renaming a member in code does not rename it here.
 */
#include "game/util/util_types.h"

#include "engine/core/type_registry.h"
#include "game/util/button_down.h"
#include "game/util/button_pressent_event.h"
#include "game/util/button_up.h"
#include "game/util/camera_script.h"
#include "game/util/cull_distance.h"
#include "game/util/destroy.h"
#include "game/util/destroy_game_object.h"
#include "game/util/disable_game_object.h"
#include "game/util/filling.h"
#include "game/util/look_at.h"
#include "game/util/ml_space_camera_script.h"
#include "game/util/ml_space_game_control.h"
#include "game/util/mouse_orbit.h"
#include "kits/vehicle/vehicle_types.h"

void RegisterUtilTypes() {
  // The traffic these remove and the scenes that hold them are the vehicle kit's.
  hc::vehicle::RegisterVehicleTypes();
  // The human and vehicle flags are independent: with both set, one removal lowers both counts.
  hc::TypeBuilder<DestroyGameObject>("DestroyGameObject")
      .Field("clearDistance", &DestroyGameObject::clearDistance)
      .Field("myRoot", &DestroyGameObject::myRoot)
      .Field("myBody", &DestroyGameObject::myBody)
      .Field("human", &DestroyGameObject::human)
      .Field("vehicle", &DestroyGameObject::vehicle)
      .Op("DestroyObject", &DestroyGameObject::DestroyObject)
      .Register();
  hc::TypeBuilder<Destroy>("Destroy").Field("lifetime", &Destroy::lifetime).Register();
  // OnEnable asks for DisableAfterTime by this same string, so the two spellings have to change
  // together.
  hc::TypeBuilder<DisableGameObject>("DisableGameObject")
      .Field("wait", &DisableGameObject::wait)
      .Op("DisableAfterTime", &DisableGameObject::DisableAfterTime)
      .Register();
  // Has no fields, because Start fills in fixed distances.
  hc::TypeBuilder<CullDistance>("CullDistance").Register();
  // MouseClick is private, so it goes through a getter. The MLSpace class of the same name is
  // registered with its namespace, which keeps the two apart.
  hc::TypeBuilder<CameraScript>("CameraScript")
      .Field("cameraRotateSpeed", &CameraScript::cameraRotateSpeed)
      .Field("RotateTarget", &CameraScript::RotateTarget)
      .Property("MouseClick", [](const CameraScript& c) { return c.mouseClick(); })
      .Register();
  // Update recomputes buttonPressed every frame, so a value set from outside lasts only until
  // then. The pointer flag and listener ids are left out, since they belong to the current
  // enabling.
  hc::TypeBuilder<ButtonPressentEvent>("ButtonPressentEvent")
      .Field("buttonPressed", &ButtonPressentEvent::buttonPressed)
      .Field("AttackOn", &ButtonPressentEvent::AttackOn)
      .Field("AttackOff", &ButtonPressentEvent::AttackOff)
      .Field("IsSound", &ButtonPressentEvent::IsSound)
      .Field("LaserSound", &ButtonPressentEvent::LaserSound)
      .Field("holdInput", &ButtonPressentEvent::holdInput)
      .Field("holdAltInput", &ButtonPressentEvent::holdAltInput)
      .Register();
  // The angles and the move are exposed through getters, the move as its integer, so Left reads as
  // 3. A press operation needs a matching BtnStop, or the camera keeps moving.
  hc::TypeBuilder<MLSpace::CameraScript>("MLSpace::CameraScript")
      .Field("speed", &MLSpace::CameraScript::speed)
      .Field("angularSpeed", &MLSpace::CameraScript::angularSpeed)
      .Property("m_totalXAngleDeg", [](const MLSpace::CameraScript& c) { return c.pitch(); })
      .Property("m_totalYAngleDeg", [](const MLSpace::CameraScript& c) { return c.yaw(); })
      .Property("m_move", [](const MLSpace::CameraScript& c) { return static_cast<int>(c.move()); })
      .Op("OnBtnForwDown", &MLSpace::CameraScript::OnBtnForwDown)
      .Op("OnBtnBackDown", &MLSpace::CameraScript::OnBtnBackDown)
      .Op("OnBtnLeftDown", &MLSpace::CameraScript::OnBtnLeftDown)
      .Op("OnBtnRightDown", &MLSpace::CameraScript::OnBtnRightDown)
      .Op("BtnStop", &MLSpace::CameraScript::BtnStop)
      .Register();
  // The class never calls info itself, so it is exposed as an operation for something else to
  // trigger.
  hc::TypeBuilder<MLSpace::GameControl>("MLSpace::GameControl")
      .Field("onMobileOnly", &MLSpace::GameControl::onMobileOnly)
      .Field("infoUI", &MLSpace::GameControl::infoUI)
      .Field("quitInput", &MLSpace::GameControl::quitInput)
      .Op("info", &MLSpace::GameControl::info)
      .Register();
  hc::TypeBuilder<LookAt>("LookAt").Field("target", &LookAt::target).Register();
  // Start overwrites x and y from the transform, so values configured for them do not survive; the
  // distance and speeds do.
  hc::TypeBuilder<MouseOrbit>("MouseOrbit")
      .Field("target", &MouseOrbit::target)
      .Field("distance", &MouseOrbit::distance)
      .Field("xSpeed", &MouseOrbit::xSpeed)
      .Field("ySpeed", &MouseOrbit::ySpeed)
      .Field("x", &MouseOrbit::x)
      .Field("y", &MouseOrbit::y)
      .Register();
  // Only the flag is registered; the static reference is set by Awake.
  hc::TypeBuilder<ButtonUp>("ButtonUp").Field("buttonPressed", &ButtonUp::buttonPressed).Register();
  hc::TypeBuilder<ButtonDown>("ButtonDown").Field("buttonPressed", &ButtonDown::buttonPressed).Register();
  // Fill is also an operation, so the bar can be filled without a click on btn. The listener id
  // and its flag stay private to each enabling.
  hc::TypeBuilder<Filling>("Filling")
      .Field("btn", &Filling::btn)
      .Field("fillImage", &Filling::fillImage)
      .Field("amountTOAdd", &Filling::amountTOAdd)
      .Field("time", &Filling::time)
      .Op("Fill", &Filling::Fill)
      .Register();
}
