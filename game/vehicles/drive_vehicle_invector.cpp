/*
 * Takes the hero through entering, riding and leaving a car or motorbike. A trigger volume or
 * SetPlayerVehicle picks the vehicle and raises gettingOnCar or gettingOnBike; Update then runs
 * the matching routine every frame until it finishes and lowers the flag. The animated routines
 * are state machines paced by the animator's progress, while the direct ones put him on the seat
 * at once. Both share the steps that switch his own components, the cameras and the traffic
 * status. The cached vehicle references must be set before a flag goes up, since the routines use
 * them unchecked.
 */
#include "game/vehicles/drive_vehicle_invector.h"

#include "engine/anim/animator_controller.h"
#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "kits/character/third_person_camera.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "kits/vehicle/vehicle_camera.h"

using hc::Quat;
using hc::Transform;
using hc::Vec3;
using hc::vehicle::ControlObject;

namespace {

const int kDriveCar = hc::StringToHash("DriveCar");
const int kCarStatus = hc::StringToHash("CarStatus");
const int kDriveBike = hc::StringToHash("DriveBike");
const int kBikeStatus = hc::StringToHash("BikeStatus");
constexpr const char* kDriveCarState = "Drive Car";
constexpr const char* kDriveBikeState = "Drive Bike";
constexpr const char* kHandleTriggerTag = "HandleTrigger";

constexpr float kWalkSpeed = 3;       // metres per second towards the handle point and the seat
constexpr float kTurnRate = 250;      // degrees per second
constexpr float kSettleRate = 500;    // the hero squaring up to the seat as he climbs in
constexpr float kDoorOpenRate = 300;  // the door swung open on the way in
constexpr float kDoorRate = 250;      // every other swing of the door
constexpr float kDoorOpenAngle = 45;  // degrees about the pivot's y axis
// Where a direct exit sets the hero down: this far from the handle point on x and on z.
constexpr float kExitOffsetMin = 2;
constexpr float kExitOffsetMax = 4;

const Quat kDoorOpen = hc::AngleAxis(kDoorOpenAngle, hc::vec3::up);
const Quat kDoorClosed = hc::QuatIdentity();

// Moves at most 0.05 metres per frame at 60 frames a second and stops exactly on the point, which
// the tight test in Arrived relies on.
void MoveToward(Transform& t, const Vec3& point) {
  t.setPosition(hc::MoveTowards(t.position(), point, kWalkSpeed * hc::Time::deltaTime()));
}

void TurnToward(Transform& t, const Quat& rotation, float rate) {
  t.setRotation(hc::RotateTowards(t.rotation(), rotation, rate * hc::Time::deltaTime()));
}

void TurnLocalToward(Transform& t, const Quat& rotation, float rate) {
  t.setLocalRotation(hc::RotateTowards(t.localRotation(), rotation, rate * hc::Time::deltaTime()));
}

bool Arrived(const Transform& hero, const Transform& point) {
  const Vec3 gap = point.position() - hero.position();
  return glm::dot(gap, gap) < 1e-10f && glm::dot(hero.rotation(), point.rotation()) > 0.999999f;
}

// Drops the lean and pitch taken over from the vehicle, so the hero stands upright again.
void KeepYawOnly(Transform& t) { t.setRotation(hc::Euler(0, t.eulerAngles().y, 0)); }

void Play(const hc::Ref<hc::AudioSource>& source) {
  if (source) source->Play();
}

// Switches a camera rig and the camera it drives on or off together; an inactive rig is woken.
void SwitchCamera(hc::Component& rig, bool on) {
  if (on && !rig.gameObject()->activeSelf()) rig.gameObject()->SetActive(true);
  rig.setEnabled(on);
  if (auto* camera = rig.GetComponent<hc::Camera>()) camera->setEnabled(on);
}

}  // namespace

void CharacterComponents::Describe(hc::RecordBuilder<CharacterComponents>& b) {
  using C = CharacterComponents;
  b.Field("myRigidbody", &C::myRigidbody)
      .Field("myCollider", &C::myCollider)
      .Field("vTPC", &C::vTPC)
      .Field("vInput", &C::vInput)
      .Field("vMeleeManager", &C::vMeleeManager)
      .Field("vShooterManager", &C::vShooterManager)
      .Field("vLockMelee", &C::vLockMelee)
      .Field("vLockShooter", &C::vLockShooter)
      .Field("vHeadTrack", &C::vHeadTrack)
      .Field("vLockOn", &C::vLockOn)
      .Field("vLockOnShooter", &C::vLockOnShooter)
      .Field("vItemManager", &C::vItemManager)
      .Field("vFreeClimb", &C::vFreeClimb)
      .Field("driveVehicleInvector", &C::driveVehicleInvector);
}

void DriveVehicleInvector::Start() {
  m_Animator = GetComponent<hc::Animator>();
  _driverIkControl = GetComponent<IkControll>();
  // Looked up once; while there is none, the input checks fall back to simple control.
  controlObject_ = hc::FindObjectOfType<ControlObject>();
}

void DriveVehicleInvector::Update() {
  if (gettingOnCar) {
    // directSit is read every frame, and both routines share the same status field.
    if (directSit) DirectCar(); else AnimatedCar();
  } else if (gettingOnBike) {
    if (directSit) DirectBike(); else AnimatedBike();
  }
}

// ---- taking a vehicle ----

void DriveVehicleInvector::OnTriggerStay(hc::Collider& other) {
  // Runs for as long as the hero stays in the volume, so he can walk in first and ask later.
  if (!other.gameObject()->CompareTag(kHandleTriggerTag)) return;
  ShowGetInButton(true);
  const ControlObject* controls = controlObject_.get();
  const int mode = controls ? controls->controlMode : hc::vehicle::kSimpleControl;
  // Simple control asks with a button. Touch control asks through the shared driving flag, whose
  // raised state means in and whose lowered state means out, as ExitRequested reads it.
  const bool asked = (mode == hc::vehicle::kSimpleControl && enterExitInput.GetButton()) ||
                     (mode == hc::vehicle::kTouchControl && ControlObject::driving);
  if (!asked) return;
  // The volume may sit deep in the vehicle's tree, while the vehicle's components are on its root.
  hc::GameObject* root = other.transform()->root()->gameObject();
  if (root->GetComponent<CarComponents>()) TakeCar(*root);
  // A vehicle that is both rides as a motorbike.
  if (root->GetComponent<BikeComponents>()) TakeBike(*root);
}

void DriveVehicleInvector::OnTriggerExit(hc::Collider& other) {
  if (other.gameObject()->CompareTag(kHandleTriggerTag)) ShowGetInButton(false);
}

// Starts the same sequence as the trigger, without the button. Any object of the car's tree will
// do; null and vehicles without CarComponents are ignored.
void DriveVehicleInvector::SetPlayerVehicle(hc::GameObject* car) {
  if (!car) return;
  hc::GameObject* root = car->transform()->root()->gameObject();
  if (root->GetComponent<CarComponents>()) TakeCar(*root);
}

void DriveVehicleInvector::TakeCar(hc::GameObject& root) {
  carComponents = root.GetComponent<CarComponents>();
  m_AIVehicle = root.GetComponent<hc::vehicle::TrafficAI>();
  m_VehicleControl = root.GetComponent<hc::vehicle::CarController>();
  door = carComponents->door;
  handleTrigger = carComponents->handleTrigger;
  sitPoint = carComponents->sitPoint;
  gettingOnCar = true;
  gettingOnBike = false;
  // The button that got him in may still be down; DirectExitRequested waits for its release before
  // it counts as a request to leave.
  exitInputReleased_ = false;
  ShowGetInButton(false);
  // Must follow the assignment of m_AIVehicle, which it reads.
  DriverLeaves();
}

// Mirrors TakeCar but leaves door alone, since no motorbike step uses it. Lowering gettingOnCar
// matters for a root that carries both components, because Update tests the car first.
void DriveVehicleInvector::TakeBike(hc::GameObject& root) {
  bikeComponents_ = root.GetComponent<BikeComponents>();
  m_AIVehicle = root.GetComponent<hc::vehicle::TrafficAI>();
  m_BikeControl = root.GetComponent<hc::vehicle::MotorbikeController>();
  handleTrigger = bikeComponents_->handleTrigger;
  sitPoint = bikeComponents_->sitPoint;
  gettingOnCar = false;
  gettingOnBike = true;
  exitInputReleased_ = false;
  ShowGetInButton(false);
  DriverLeaves();
}

void DriveVehicleInvector::DriverLeaves() {
  hc::vehicle::TrafficAI* ai = m_AIVehicle.get();
  // Only a vehicle under traffic control has a driver to put out; an empty one keeps its status.
  if (!ai || ai->status != hc::vehicle::kTrafficDriven) return;
  // The vehicle stops where it is while the hero walks up to it.
  ai->status = hc::vehicle::kEmptyEngineOn;
  if (hc::vehicle::TrafficSpawner* spawner = hc::vehicle::TrafficSpawner::ins.get()) spawner->DriverGetsOut(*ai);
}

// ---- the car ----

void DriveVehicleInvector::AnimatedCar() {
  Transform& hero = *transform();
  const float nt = NormalizedTime();
  // Changes the animator parameter, the animation and the status together, so they cannot drift
  // apart. Restarting the animation makes the next status count its thresholds from zero.
  auto advance = [&](vPlayerCarStatus next) {
    m_Animator->SetFloat(kCarStatus, static_cast<float>(next));
    PlayState(kDriveCarState, true);
    playerCarStatus_ = next;
  };
  switch (playerCarStatus_) {
    case vPlayerCarStatus::Idle:
      SwitchCharacter(false);
      // Parented with his world pose kept, so he moves along if the vehicle does while he is still
      // walking to the handle.
      hero.SetParent(sitPoint.get(), true);
      MoveToward(hero, handleTrigger->position());
      TurnToward(hero, handleTrigger->rotation(), kTurnRate);
      // The door animation has to begin from the exact handle pose, so nothing advances until he
      // is there.
      if (Arrived(hero, *handleTrigger)) {
        m_Animator->SetBool(kDriveCar, true);
        advance(vPlayerCarStatus::OpenDoor);
        if (m_VehicleControl) Play(m_VehicleControl->openDoorSound);
      }
      break;
    case vPlayerCarStatus::OpenDoor:
      if (nt >= 1) advance(vPlayerCarStatus::inCar);
      else if (nt > 0.6f) TurnLocalToward(*door, kDoorOpen, kDoorOpenRate);
      break;
    case vPlayerCarStatus::inCar:
      carComponents->driving = false;
      if (nt >= 1) {
        advance(vPlayerCarStatus::RollDoor);
      } else if (nt > 0.3f) {
        MoveToward(hero, sitPoint->position());
        TurnToward(hero, sitPoint->rotation(), kTurnRate);
      } else {
        // kDoorClosed is the identity rotation. As a child of sitPoint, the hero is aligned with
        // the seat when his local rotation reaches it.
        TurnLocalToward(hero, kDoorClosed, kSettleRate);
      }
      break;
    case vPlayerCarStatus::RollDoor:
      if (nt >= 1) {
        advance(vPlayerCarStatus::Sit);
        if (m_VehicleControl) Play(m_VehicleControl->closeDoorSound);
      } else if (nt > 0.5f) {
        TurnLocalToward(*door, kDoorClosed, kDoorRate);
      }
      break;
    case vPlayerCarStatus::Sit:
      // Applied again on every seated frame, so the vehicle camera and the traffic status hold for
      // as long as he sits.
      VehicleView(carComponents->cameraViewSetting);
      SetTrafficStatus(hc::vehicle::kPlayerDriven);
      // The sitting animation must have played through once before a request to leave is heard.
      if (nt >= 1 && ExitRequested()) {
        advance(vPlayerCarStatus::OutCar);
        SetTrafficStatus(hc::vehicle::kEmptyEngineOn);
        if (m_VehicleControl) Play(m_VehicleControl->openDoorSound);
      }
      break;
    // The door swings between 10 and 30 percent; after that the hero moves back to the handle pose
    // he entered from.
    case vPlayerCarStatus::OutCar:
      if (nt >= 1) {
        advance(vPlayerCarStatus::CloseDoor);
      } else if (nt > 0.3f) {
        MoveToward(hero, handleTrigger->position());
        TurnToward(hero, handleTrigger->rotation(), kTurnRate);
      } else if (nt > 0.1f) {
        TurnLocalToward(*door, kDoorOpen, kDoorRate);
      }
      break;
    case vPlayerCarStatus::CloseDoor:
      HeroView();
      // Ends halfway through the animation; the door starts to shut at 20 percent.
      if (nt > 0.5f) {
        FinishCar();
      } else if (nt > 0.2f) {
        TurnLocalToward(*door, kDoorClosed, kDoorRate);
        m_Animator->SetBool(kDriveCar, false);
      }
      break;
  }
}

void DriveVehicleInvector::FinishCar() {
  gettingOnCar = false;
  // Detached with his world pose kept, before his body and collider come back, so he is no longer
  // carried by the vehicle when physics takes over.
  transform()->SetParent(nullptr, true);
  SwitchCharacter(true);
  if (m_VehicleControl) Play(m_VehicleControl->closeDoorSound);
  KeepYawOnly(*transform());
  // The next entry has to start from Idle, or it would resume in the middle of the sequence.
  playerCarStatus_ = vPlayerCarStatus::Idle;
}

// Repeats the whole seating on every frame until he leaves. The position is set outright, while
// the rotation closes in at kTurnRate and so may take several frames.
void DriveVehicleInvector::DirectCar() {
  Transform& hero = *transform();
  SwitchCharacter(false);
  hero.SetParent(sitPoint.get(), true);
  carComponents->driving = false;
  hero.setPosition(sitPoint->position());
  TurnToward(hero, sitPoint->rotation(), kTurnRate);
  playerCarStatus_ = vPlayerCarStatus::Sit;
  m_Animator->SetBool(kDriveCar, true);
  m_Animator->SetFloat(kCarStatus, static_cast<float>(vPlayerCarStatus::Sit));
  // Restarted on each frame, which holds the pose at the beginning of the state.
  PlayState(kDriveCarState, true);
  VehicleView(carComponents->cameraViewSetting);
  SetTrafficStatus(hc::vehicle::kPlayerDriven);
  if (!DirectExitRequested()) return;
  // Reset along with the flags DirectExit lowers, so a later animated entry begins with the walk
  // to the handle.
  playerCarStatus_ = vPlayerCarStatus::Idle;
  DirectExit();
  m_Animator->SetBool(kDriveCar, false);
}

// ---- the motorbike ----

void DriveVehicleInvector::AnimatedBike() {
  Transform& hero = *transform();
  const float nt = NormalizedTime();
  switch (playerBikeStatus_) {
    case vPlayerBikeStatus::Idle:
      hero.SetParent(sitPoint.get(), true);
      SwitchCharacter(false);
      MoveToward(hero, handleTrigger->position());
      TurnToward(hero, handleTrigger->rotation(), kTurnRate);
      if (Arrived(hero, *handleTrigger)) {
        m_Animator->SetFloat(kBikeStatus, static_cast<float>(vPlayerBikeStatus::GettingOn));
        m_Animator->SetBool(kDriveBike, true);
        PlayState(kDriveBikeState, false);
        playerBikeStatus_ = vPlayerBikeStatus::GettingOn;
      }
      break;
    case vPlayerBikeStatus::GettingOn:
      bikeComponents_->driving = false;
      if (nt >= 1) {
        // Unlike the car, the animation is not restarted here, so its time runs on from where
        // getting on ended.
        m_Animator->SetFloat(kBikeStatus, static_cast<float>(vPlayerBikeStatus::Sit));
        playerBikeStatus_ = vPlayerBikeStatus::Sit;
      } else if (nt > 0.4f) {
        MoveToward(hero, sitPoint->position());
        TurnToward(hero, sitPoint->rotation(), kTurnRate);
      }
      break;
    case vPlayerBikeStatus::Sit:
      // The head target is left alone here; DirectBike sets it when the motorbike's ikLookAt asks
      // for it.
      PinToBike(false);
      VehicleView(bikeComponents_->cameraViewSetting);
      SetTrafficStatus(hc::vehicle::kPlayerDriven);
      if (nt >= 1 && ExitRequested()) {
        m_Animator->SetFloat(kBikeStatus, static_cast<float>(vPlayerBikeStatus::GettingOff));
        PlayState(kDriveBikeState, true);
        SetTrafficStatus(hc::vehicle::kEmptyEngineOn);
        playerBikeStatus_ = vPlayerBikeStatus::GettingOff;
      }
      break;
    case vPlayerBikeStatus::GettingOff:
      HeroView();
      // The move back to the handle has the stretch from 40 to 80 percent; then the ride is over,
      // whatever distance is left.
      if (nt > 0.8f) {
        FinishBike();
      } else if (nt > 0.4f) {
        MoveToward(hero, handleTrigger->position());
        TurnToward(hero, handleTrigger->rotation(), kTurnRate);
        m_Animator->SetBool(kDriveBike, false);
      }
      break;
  }
}

void DriveVehicleInvector::FinishBike() {
  gettingOnBike = false;
  transform()->SetParent(nullptr, true);
  SwitchCharacter(true);
  // Without this the hands and feet would stay pinned to the motorbike after he has left it.
  ReleaseBike();
  KeepYawOnly(*transform());
  playerBikeStatus_ = vPlayerBikeStatus::Idle;
}

void DriveVehicleInvector::DirectBike() {
  Transform& hero = *transform();
  SwitchCharacter(false);
  hero.SetParent(sitPoint.get(), true);
  bikeComponents_->driving = false;
  hero.setPosition(sitPoint->position());
  TurnToward(hero, sitPoint->rotation(), kTurnRate);
  playerBikeStatus_ = vPlayerBikeStatus::Sit;
  m_Animator->SetBool(kDriveBike, true);
  m_Animator->SetFloat(kBikeStatus, static_cast<float>(vPlayerBikeStatus::Sit));
  PlayState(kDriveBikeState, true);
  // Repeated with the seating, so the pins always come from the motorbike being ridden.
  PinToBike(bikeComponents_->ikLookAt);
  VehicleView(bikeComponents_->cameraViewSetting);
  SetTrafficStatus(hc::vehicle::kPlayerDriven);
  if (!DirectExitRequested()) return;
  playerBikeStatus_ = vPlayerBikeStatus::Idle;
  DirectExit();
  m_Animator->SetBool(kDriveBike, false);
  ReleaseBike();
}

// Shared by both direct routines; each resets its own status and animator flag around it. The hero
// is detached first, so the position set below is not carried along by the seat.
void DriveVehicleInvector::DirectExit() {
  Transform& hero = *transform();
  HeroView();
  gettingOnCar = false;
  gettingOnBike = false;
  hero.SetParent(nullptr, true);
  SwitchCharacter(true);
  KeepYawOnly(hero);
  const float a = hc::Random::Range(kExitOffsetMin, kExitOffsetMax);
  const float b = hc::Random::Range(kExitOffsetMin, kExitOffsetMax);
  // The offsets run along the world's x and z axes: 2 and 4 put him about 4.5 metres from the
  // handle, at its height. The extremes are about 2.8 and 5.7 metres.
  hero.setPosition(handleTrigger->position() + Vec3(a, 0, b));
  TurnToward(hero, handleTrigger->rotation(), kTurnRate);
  SetTrafficStatus(hc::vehicle::kEmptyEngineOn);
}

// ---- shared steps ----

void DriveVehicleInvector::SwitchCharacter(bool active) {
  CharacterComponents& c = characterComponents;
  if (c.myRigidbody) c.myRigidbody->isKinematic = !active;
  if (c.myCollider) c.myCollider->setEnabled(active);
  for (hc::Component* part : std::initializer_list<hc::Component*>{
           c.vTPC.get(), c.vInput.get(), c.vMeleeManager.get(), c.vShooterManager.get(), c.vLockMelee.get(),
           c.vLockShooter.get(), c.vHeadTrack.get()}) {
    if (part) part->setEnabled(active);
  }
  hc::GlobalEvent* raised = active ? eventExitVehicle : eventEnterVehicle;
  if (raised) raised->Raise();
}

// The counterpart of the test in OnTriggerStay: the same button in simple control, the lowered
// flag in touch control.
bool DriveVehicleInvector::ExitRequested() const {
  const ControlObject* controls = controlObject_.get();
  const int mode = controls ? controls->controlMode : hc::vehicle::kSimpleControl;
  return (mode == hc::vehicle::kSimpleControl && enterExitInput.GetButton()) ||
         (mode == hc::vehicle::kTouchControl && !ControlObject::driving);
}

// The direct routine can hear the exit on its very first frame, while the entry button is still
// down. Held on frame 1, it is ignored; let go on frame 5, it raises exitInputReleased_; pressed
// on frame 9, it gets him out. Touch control needs no release, because its flag already differs
// between in and out.
bool DriveVehicleInvector::DirectExitRequested() {
  if (!enterExitInput.GetButton()) exitInputReleased_ = true;
  const ControlObject* controls = controlObject_.get();
  const bool simple = !controls || controls->controlMode == hc::vehicle::kSimpleControl;
  return (!simple || exitInputReleased_) && ExitRequested();
}

void DriveVehicleInvector::ShowGetInButton(bool shown) const {
  const ControlObject* controls = controlObject_.get();
  if (controls && controls->getInButton) controls->getInButton->SetActive(shown);
}

// Copies the vehicle's framing into the one shared vehicle camera, so each vehicle brings its own
// view. Does nothing in a scene without a traffic manager.
void DriveVehicleInvector::VehicleView(const CameraViewSetting& view) {
  hc::vehicle::TrafficManager* traffic = hc::vehicle::TrafficManager::ins.get();
  if (!traffic) return;
  if (traffic->thirdPersonCamera) SwitchCamera(*traffic->thirdPersonCamera, false);
  hc::vehicle::VehicleCamera* camera = traffic->vehicleCamera.get();
  if (!camera) return;
  camera->cameraViews = view.cameraViews;
  camera->distance = view.distance;
  camera->height = view.height;
  camera->Angle = view.Angle;
  // The camera follows the whole vehicle, found as the root above the handle point.
  camera->target = handleTrigger->root();
  SwitchCamera(*camera, true);
}

// Reverses the switching in VehicleView; the framing stays on the vehicle camera until the next
// vehicle overwrites it.
void DriveVehicleInvector::HeroView() {
  hc::vehicle::TrafficManager* traffic = hc::vehicle::TrafficManager::ins.get();
  if (!traffic) return;
  if (traffic->thirdPersonCamera) SwitchCamera(*traffic->thirdPersonCamera, true);
  if (traffic->vehicleCamera) SwitchCamera(*traffic->vehicleCamera, false);
}

void DriveVehicleInvector::PinToBike(bool lookAt) {
  IkControll* ik = _driverIkControl.get();
  if (!ik) return;
  ik->rightHandObj = bikeComponents_->ikHandR;
  ik->leftHandObj = bikeComponents_->ikHandL;
  ik->rightFoot = bikeComponents_->ikFootR;
  ik->leftFoot = bikeComponents_->ikFootL;
  ik->ikActive = true;
  if (lookAt) ik->headLookAt = bikeComponents_->ikLookAtPos;
}

// Only the switch is lowered; the targets stay set until PinToBike assigns them again.
void DriveVehicleInvector::ReleaseBike() {
  if (_driverIkControl) _driverIkControl->ikActive = false;
}

// A vehicle without TrafficAI can be driven as well; it just has no status to keep.
void DriveVehicleInvector::SetTrafficStatus(int status) {
  if (m_AIVehicle) m_AIVehicle->status = status;
}

// Reads layer 0, the layer PlayState plays on; the two must agree, or the thresholds would time
// the wrong animation.
float DriveVehicleInvector::NormalizedTime() const {
  return m_Animator ? m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0;
}

void DriveVehicleInvector::PlayState(const char* state, bool fromStart) {
  m_Animator->Play(state, 0, fromStart ? 0.0f : hc::Animator::kKeepTime);
}
