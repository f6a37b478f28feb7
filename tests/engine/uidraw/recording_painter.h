#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/painter_2d.h"

namespace hc::testing {

// A Painter2D that keeps every call, with text measured by a simple fixed rule: each character
// advances half the pixel size (bold: 0.6), the font reaches 0.8 of it above the baseline and
// 0.2 below, and lines are 1.2 of it apart.
class RecordingPainter final : public Painter2D {
 public:
  enum class Kind { Fill, Texture, Text, PushClip, PopClip };
  struct Call {
    Kind kind = Kind::Fill;
    Vec2 min{0.0f}, max{0.0f};  // rectangles and clips; a text's baseline start in `min`
    std::string texture;        // textures; the string for text
    Vec4 color{0.0f};
    Vec2 uvMin{0.0f}, uvMax{1.0f};
    float pixelSize = 0.0f;
    FontStyle style = FontStyle::Regular;
  };

  explicit RecordingPainter(glm::ivec2 screen = {1280, 720}) : screen_(screen) {}

  glm::ivec2 screenSize() const override { return screen_; }
  void FillRect(Vec2 min, Vec2 max, const Vec4& color) override {
    Call& c = Add(Kind::Fill, min, max);
    c.color = color;
  }
  void DrawTexture(Vec2 min, Vec2 max, const std::string& texture, const Vec4& tint, Vec2 uvMin,
                   Vec2 uvMax) override {
    Call& c = Add(Kind::Texture, min, max);
    c.texture = texture;
    c.color = tint;
    c.uvMin = uvMin;
    c.uvMax = uvMax;
  }
  void DrawText(std::string_view utf8, Vec2 baselineStart, float pixelSize, const Vec4& color,
                FontStyle style) override {
    Call& c = Add(Kind::Text, baselineStart, baselineStart);
    c.texture = std::string(utf8);
    c.color = color;
    c.pixelSize = pixelSize;
    c.style = style;
  }
  TextMetrics MeasureText(std::string_view utf8, float pixelSize, FontStyle style) override {
    float advance = style == FontStyle::Bold ? 0.6f : 0.5f;
    return {advance * pixelSize * static_cast<float>(utf8.size()), 0.8f * pixelSize,
            0.2f * pixelSize, 1.2f * pixelSize};
  }
  void PushClip(Vec2 min, Vec2 max) override { Add(Kind::PushClip, min, max); }
  void PopClip() override { Add(Kind::PopClip, Vec2(0.0f), Vec2(0.0f)); }

  std::vector<Call> Of(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // The text calls drawn in the colour (shadows are black).
  std::vector<Call> TextIn(const Vec4& color) const {
    std::vector<Call> out;
    for (const Call& c : Of(Kind::Text))
      if (c.color == color) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;

 private:
  Call& Add(Kind kind, Vec2 min, Vec2 max) {
    Call& c = calls.emplace_back();
    c.kind = kind;
    c.min = min;
    c.max = max;
    return c;
  }

  glm::ivec2 screen_;
};

}  // namespace hc::testing
