#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"
#include "kits/character/camera_state.h"

namespace hc::character {

// A camera that orbits a target from behind its shoulder. The mouse (through the input manager)
// turns it; a lock-on target turns it by itself. It never sits behind a wall: when something
// solid lies between the orbit point and the wanted spot it is pulled in at once, and it eases
// back out when the way is clear. Its framing comes from named states, switched by name at once
// or blended over time. It places itself after every frame's LateUpdate work of the target.
class ThirdPersonCamera : public Component {
 public:
  Ref<Transform> target;
  std::vector<CameraState> states{CameraState{}};
  std::string startState = "Default";
  // Rate per second at which a blended state change, and the way back out after a wall, go.
  float smoothBetweenState = 4;
  LayerMask cullingLayer = layers::kDefaultRaycast;
  // Gap kept from what the camera would clip into.
  float clipPlaneMargin = 0.2f;
  // Rate per second at which it turns toward a lock-on target.
  float lockOnSmooth = 6;
  Ref<Transform> lockTarget;

  // The mouse wheel moves the camera nearer or farther: a factor on the state's distance.
  std::string zoomAxis = "Mouse ScrollWheel";
  float zoomPerUnit = 2;
  float minZoom = 0.5f;
  float maxZoom = 2.5f;
  float zoom = 1;

  // Orbit angles, degrees: yaw about the world up and pitch (positive looks down).
  float mouseX = 0;
  float mouseY = 0;
  // Distance from the orbit point after collisions.
  float distance = 0;

  const std::string& currentStateName() const { return currentName_; }
  // The framing in use this frame (part-way between two states while blending).
  const CameraState& currentState() const { return current_; }
  bool isBlending() const { return blending_; }
  // Unknown names are reported and the current state is kept (false).
  bool ChangeState(const std::string& name, bool blend);
  // Turns the orbit by mouse axis values, scaled by the state's sensitivities.
  void RotateCamera(float x, float y);

  void Awake() override;
  void LateUpdate() override;

 private:
  const CameraState* FindState(const std::string& name) const;
  void Blend(float dt);
  void FaceLockTarget(const Vec3& pivot, float dt);
  // How far from `from` along `direction` the camera may go, up to `wanted`.
  float ClearDistance(const Vec3& from, const Vec3& direction, float wanted, float least) const;

  CameraState current_;
  CameraState target_;
  std::string currentName_;
  bool blending_ = false;
  bool placed_ = false;
};

}  // namespace hc::character
