#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace hc {

enum class FontStyle { Regular, Bold };

// The size of a line of text at a pixel size: its advance width, and how far the font reaches
// above and below the baseline.
struct TextMetrics {
  float width = 0;
  float ascent = 0;
  float descent = 0;  // positive, below the baseline
  float lineHeight = 0;
};

// Flat drawing over the 3D scene in screen pixels, origin bottom-left, y up (the mouse
// position's space). Later calls draw over earlier ones. Colours are RGBA 0..1; textures are
// named as materials name them (textures/<name> under the assets root).
class Painter2D {
 public:
  virtual ~Painter2D() = default;

  virtual glm::ivec2 screenSize() const = 0;
  virtual void FillRect(Vec2 min, Vec2 max, const Vec4& color) = 0;
  // The part of the texture between uvMin and uvMax (0,0 its bottom-left), tinted.
  virtual void DrawTexture(Vec2 min, Vec2 max, const std::string& texture, const Vec4& tint,
                           Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) = 0;
  // One line of UTF-8 text starting at `baselineStart`, `pixelSize` pixels from the lowest
  // descender to the highest ascender (DejaVu Sans).
  virtual void DrawText(std::string_view utf8, Vec2 baselineStart, float pixelSize,
                        const Vec4& color, FontStyle style = FontStyle::Regular) = 0;
  virtual TextMetrics MeasureText(std::string_view utf8, float pixelSize,
                                  FontStyle style = FontStyle::Regular) = 0;
  // Drawing is limited to the rectangle (and any enclosing one) until the matching PopClip.
  virtual void PushClip(Vec2 min, Vec2 max) = 0;
  virtual void PopClip() = 0;
};

}  // namespace hc
