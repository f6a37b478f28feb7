/*
 * Tracks the drag from press and release events and turns pointer movement into orbit steps.
 */
#include "game/util/camera_script.h"

#include "engine/input/input.h"

void CameraScript::Update() {
  if (hc::Input::GetMouseButtonDown(0)) MouseClick = true;
  if (hc::Input::GetMouseButtonUp(0)) {
    // The frame of the release ends the drag without a last step.
    MouseClick = false;
    return;
  }
  const hc::Transform* pivot = RotateTarget.get();
  if (!MouseClick || !pivot) return;
  transform()->RotateAround(pivot->position(), pivot->up(), hc::Input::GetAxis("Mouse X") * cameraRotateSpeed);
}
