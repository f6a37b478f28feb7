/*
 * Builds the world-to-clip matrix, read right to left: undo the camera's pose, negate z, then
 * project.
 */
#include "engine/gldraw/gl_conventions.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hc {

Mat4 ToGlClip(const ViewVolume& v) {
  Mat4 worldToView = glm::mat4_cast(glm::inverse(v.rotation)) * glm::translate(Mat4(1), -v.eye);
  Mat4 flipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
  Mat4 projection;
  if (v.orthographic) {
    // A halfHeight of 5 and an aspect of 2 give hw 10, a view 20 wide and 10 high.
    float hw = v.halfHeight * v.aspect;
    projection = glm::orthoRH_NO(-hw, hw, -v.halfHeight, v.halfHeight, v.nearClip, v.farClip);
  } else {
    projection = glm::perspectiveRH_NO(v.fieldOfView * kDeg2Rad, v.aspect, v.nearClip, v.farClip);
  }
  return projection * flipZ * worldToView;
}

}  // namespace hc
