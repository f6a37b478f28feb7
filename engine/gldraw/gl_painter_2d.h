#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/gldraw/font_atlas.h"
#include "engine/gldraw/gl_program.h"
#include "engine/gldraw/gl_texture_cache.h"
#include "engine/render/painter_2d.h"

namespace hc {

// Painter2D on OpenGL: quads batched while the texture and the clip stay the same. Text comes
// from glyph atlases made per style and whole pixel size on first use.
class GlPainter2D final : public Painter2D {
 public:
  static Result<std::unique_ptr<GlPainter2D>> Create(GlTextureCache& textures);
  ~GlPainter2D() override;

  // Starts drawing over the bound frame of `screen` pixels; End sends what is left.
  void Begin(glm::ivec2 screen);
  void End();

  glm::ivec2 screenSize() const override { return screen_; }
  void FillRect(Vec2 min, Vec2 max, const Vec4& color) override;
  void DrawTexture(Vec2 min, Vec2 max, const std::string& texture, const Vec4& tint,
                   Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) override;
  void DrawText(std::string_view utf8, Vec2 baselineStart, float pixelSize, const Vec4& color,
                FontStyle style = FontStyle::Regular) override;
  TextMetrics MeasureText(std::string_view utf8, float pixelSize,
                          FontStyle style = FontStyle::Regular) override;
  void PushClip(Vec2 min, Vec2 max) override;
  void PopClip() override;

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };
  struct Atlas {
    FontAtlas font;
    GLuint texture = 0;
  };

  GlPainter2D(GlTextureCache& textures, GlProgram program);
  void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color, GLuint texture);
  void Flush();
  void ApplyClip();
  // Null when the style's font cannot be read (logged once).
  const Atlas* AtlasFor(FontStyle style, float pixelSize);

  GlTextureCache& textures_;
  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  glm::ivec2 screen_{0};
  std::vector<Vertex> batch_;
  GLuint batchTexture_ = 0;
  std::vector<Vec4> clips_;  // min x, min y, max x, max y
  std::map<FontStyle, std::optional<std::vector<std::uint8_t>>> fontFiles_;
  // Per style and whole pixel size; empty where baking failed.
  std::map<std::pair<FontStyle, int>, std::optional<Atlas>> atlases_;
};

}  // namespace hc
