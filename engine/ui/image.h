#pragma once

#include <array>
#include <string>

#include "engine/core/enum_members.h"
#include "engine/ui/graphic.h"

namespace hc {

// How a partial fill grows: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };
constexpr auto MembersOf(FillMethod) {
  return std::to_array<EnumMember<FillMethod>>({
      {FillMethod::Horizontal, "Horizontal"},
      {FillMethod::Vertical, "Vertical"},
      {FillMethod::Radial, "Radial"},
  });
}

// A sprite (by name) in its rectangle, tinted by `color`; no sprite draws a plain rectangle.
// The fill amount shows part of it, for bars.
class Image : public Graphic {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Keep the sprite's proportions inside the rectangle instead of stretching it.
  bool preserveAspect = false;

  // 0..1; values outside are clamped.
  float fillAmount() const { return mathf::Clamp01(fillAmount_); }
  void setFillAmount(float amount) { fillAmount_ = mathf::Clamp01(amount); }

 private:
  friend void RegisterUiTypes();
  float fillAmount_ = 1.0f;
};

}  // namespace hc
