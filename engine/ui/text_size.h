#pragma once

namespace hc {

// The player's text size, a factor on every label's font size (1 to kLargest). Labels take as
// much of it as fits their rectangles: a label never grows out of its panel.
class TextSize {
 public:
  static constexpr float kLargest = 2.0f;
  static float Scale();
  // Clamped to 1..kLargest.
  static void SetScale(float scale);
};

}  // namespace hc
