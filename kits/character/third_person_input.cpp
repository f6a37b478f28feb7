/*
 * Passes the player's axes and buttons to the controller and the camera. Start fills only
 * references that are still empty, so values assigned earlier win. Update runs the motor before
 * the input steps, so axes read in one frame steer the next fixed step or motor update, and it
 * raises the event last.
 */
#include "kits/character/third_person_input.h"

#include <set>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "kits/character/third_person_camera.h"
#include "kits/character/third_person_controller.h"

namespace hc::character {

namespace {

// Named axes the input tables lack read as 0; each is reported once per engine.
struct ReportedAxes {
  std::set<std::string> names;
};

float Axis(const std::string& name) {
  // An empty name turns the axis off: it reads 0 and nothing is logged.
  if (name.empty()) return 0;
  try {
    return Input::GetAxis(name);
  } catch (const std::invalid_argument& e) {
    // insert gives true only for a name not seen before, so an axis read every frame logs one
    // line.
    if (CurrentService<ReportedAxes>().names.insert(name).second)
      log::EngineError(std::string("character input: ") + e.what() + "; it reads 0");
    return 0;
  }
}

}  // namespace

void ThirdPersonInput::Awake() {
  cc_ = GetComponent<ThirdPersonController>();
  if (!cc_)
    log::EngineError("third-person input on " + gameObject()->path() +
                     ": no ThirdPersonController on the object; the input moves nothing");
}

void ThirdPersonInput::Start() {
  if (!tpCamera) tpCamera = FindObjectOfType<ThirdPersonCamera>();
  if (ThirdPersonCamera* camera = tpCamera.get(); camera && !camera->target)
    camera->target = transform();
  // With neither a follow camera nor a main camera the reference stays empty, and the motor then
  // steers by the world axes.
  if (cc_ && !cc_->referenceTransform) {
    if (tpCamera)
      cc_->referenceTransform = tpCamera->transform();
    else if (Camera* main = Camera::main())
      cc_->referenceTransform = main->transform();
  }
}

void ThirdPersonInput::Update() {
  ThirdPersonController* cc = cc_.get();
  if (!cc) return;
  // This runs under any lock and after death too, so ground, stamina and capsule stay current; a
  // second call in the same frame returns at once.
  cc->UpdateMotor();
  if (!lockAllInput && !cc->isDead()) InputHandle();
  onUpdate.Invoke();
}

void ThirdPersonInput::InputHandle() {
  if (lockBasicInput) return;
  ThirdPersonController& cc = *cc_;
  MoveInput();
  AimInput();
  cc.Sprint(sprintInput.GetButton());
  if (crouchInput.GetButtonDown()) cc.Crouch();
  if (jumpInput.GetButtonDown()) cc.Jump();
  if (rollInput.GetButtonDown()) cc.Roll();
  cc.SetAnimatorMoveSpeed(cc.freeSpeed);
}

void ThirdPersonInput::MoveInput() {
  ThirdPersonController* cc = cc_.get();
  if (!cc) return;
  cc->input.x = Axis(horizontalInput);
  cc->input.z = Axis(verticalInput);
}

void ThirdPersonInput::AimInput() {
  if (ThirdPersonCamera* camera = tpCamera.get())
    camera->RotateCamera(Axis(rotateCameraXInput), Axis(rotateCameraYInput));
}

void ThirdPersonInput::ChangeCameraState(const std::string& state, bool blend) {
  if (ThirdPersonCamera* camera = tpCamera.get()) camera->ChangeState(state, blend);
}

// A lock stops MoveInput from refreshing the axes, so without this the last values would stay in
// the input and keep the character walking.
void ThirdPersonInput::StopMoving() {
  if (ThirdPersonController* cc = cc_.get()) {
    cc->input = vec3::zero;
    cc->isSprinting = false;
  }
}

void ThirdPersonInput::SetLockBasicInput(bool lock) {
  lockBasicInput = lock;
  if (lock) StopMoving();
}

void ThirdPersonInput::SetLockAllInput(bool lock) {
  lockAllInput = lock;
  lockBasicInput = lock;
  if (lock) StopMoving();
}

}  // namespace hc::character
