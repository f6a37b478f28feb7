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

// The scene-wide look: ambient light, fog and the sky that cameras clearing to "Sky" show. Each engine has its own, starting from these
// defaults; an object in a scene file with a RenderSettings component sets them as the scene loads.
struct SceneLook {
  Vec4 ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Vec4 skyZenithColor{0.30f, 0.52f, 0.86f, 1.0f};
  Vec4 skyHorizonColor{0.74f, 0.82f, 0.90f, 1.0f};
  Vec4 skyGroundColor{0.42f, 0.44f, 0.46f, 1.0f};  // below the horizon, past the world's edge
  float skyCloudCover = 0.45f;                      // 0 clear to 1 overcast

  // How much of a surface at `distance` shows through the fog: 1 clear, 0 all fog.
  float FogVisibility(float distance) const;
};

// The component scenes use to set the current engine's look; its fields are the look's.
class RenderSettings : public Component {
 public:
  // The current engine's look.
  static SceneLook& Look();
  // Back to the defaults.
  static void Reset();
};

}  // namespace hc
