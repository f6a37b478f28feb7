#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/enum_members.h"
#include "engine/core/math.h"

namespace hc {

// How fog thickens with the distance d from the camera: linearly from fogStartDistance to
// fogEndDistance, as exp(-density * d), or as exp(-(density * d)^2).
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
constexpr auto MembersOf(FogMode) {
  return std::to_array<EnumMember<FogMode>>({
      {FogMode::Linear, "Linear"},
      {FogMode::Exponential, "Exponential"},
      {FogMode::ExponentialSquared, "ExponentialSquared"},
  });
}

// The scene-wide look: ambient light and fog. The values are shared by the whole run; an object
// in a scene file with a RenderSettings component sets them as the scene loads.
class RenderSettings : public Component {
 public:
  inline static Vec4 ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
  inline static bool fog = false;
  inline static FogMode fogMode = FogMode::ExponentialSquared;
  inline static Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  inline static float fogDensity = 0.01f;
  inline static float fogStartDistance = 0;
  inline static float fogEndDistance = 300;

  // How much of a surface at `distance` shows through the fog: 1 clear, 0 all fog.
  static float FogVisibility(float distance);
  // Back to the defaults above.
  static void Reset();
};

}  // namespace hc
