/*
 * Turns rectangles, images and text into quads in screen pixels and collects them in batch_. The
 * batch is sent when the texture changes, before a clip changes and at End, because one draw call
 * has one texture and one scissor box. Text goes through AtlasFor, which reads a style's font file
 * once and bakes each size once, then adds one quad per placed glyph. Drawing calls belong between
 * Begin and End.
 */
#include "engine/gldraw/gl_painter_2d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gldraw/gl_shaders.h"
#include "engine/gldraw/utf8.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace hc {

Result<std::unique_ptr<GlPainter2D>> GlPainter2D::Create(GlTextureCache& textures) {
  auto program =
      GlProgram::Build("overlay", gl_shaders::kOverlayVertex, gl_shaders::kOverlayFragment);
  if (!program) return Result<std::unique_ptr<GlPainter2D>>::Failure(program.Error());
  return std::unique_ptr<GlPainter2D>(new GlPainter2D(textures, std::move(program.Value())));
}

GlPainter2D::GlPainter2D(GlTextureCache& textures, GlProgram program)
    : textures_(textures), program_(std::move(program)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

GlPainter2D::~GlPainter2D() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// Drops clips and quads left from an earlier frame and sets the GL state that Flush relies on,
// including the program, texture unit 0 and blending.
void GlPainter2D::Begin(glm::ivec2 screen) {
  screen_ = screen;
  clips_.clear();
  batch_.clear();
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", Vec2(screen));
  program_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
}

void GlPainter2D::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void GlPainter2D::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                       GLuint texture) {
  // The waiting quads still belong to the old texture, so they are sent before batchTexture_
  // changes.
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  Vertex a{min, uvMin, color};
  Vertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  Vertex c{max, uvMax, color};
  Vertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  // Two triangles share the diagonal a-c; their winding does not matter because Begin turns
  // culling off.
  batch_.insert(batch_.end(), {a, b, c, a, c, d});
}

void GlPainter2D::Flush() {
  if (batch_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  batch_.clear();
}

void GlPainter2D::FillRect(Vec2 min, Vec2 max, const Vec4& color) {
  Quad(min, max, {0, 0}, {1, 1}, color, textures_.white());
}

void GlPainter2D::DrawTexture(Vec2 min, Vec2 max, const std::string& texture, const Vec4& tint,
                              Vec2 uvMin, Vec2 uvMax) {
  Quad(min, max, uvMin, uvMax, tint, textures_.Get(texture));
}

const GlPainter2D::Atlas* GlPainter2D::AtlasFor(FontStyle style, float pixelSize) {
  // Rounding lets near sizes share an atlas: 12.6 becomes 13, and its glyphs are placed at 13
  // pixels without rescaling. Sizes outside 1 to 512 are clamped.
  int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
  auto key = std::make_pair(style, size);
  if (auto it = atlases_.find(key); it != atlases_.end())
    return it->second ? &*it->second : nullptr;

  auto file = fontFiles_.find(style);
  if (file == fontFiles_.end()) {
    auto bytes = ReadBinaryFile(FontFilePath(style));
    if (!bytes) log::EngineError(bytes.Error() + "; text in this style is not drawn");
    // A failed read is stored as nullopt, so later calls stop at the check below without reading
    // or logging again.
    file = fontFiles_.emplace(style, bytes ? std::optional(std::move(bytes.Value())) : std::nullopt)
               .first;
  }
  if (!file->second) return nullptr;
  auto font = FontAtlas::Bake(*file->second, static_cast<float>(size));
  if (!font) {
    log::EngineError(std::string(FontFilePath(style)) + ": " + font.Error() +
                     "; text of that size is not drawn");
    atlases_.emplace(key, std::nullopt);
    return nullptr;
  }
  Atlas atlas{std::move(font.Value()), 0};
  // Style 0 at 16 pixels goes under font:0:16, so each atlas has its own name in the shared cache.
  atlas.texture =
      textures_.Put("font:" + std::to_string(static_cast<int>(style)) + ":" + std::to_string(size),
                    atlas.font.image());
  // Nodes of a std::map do not move, so the returned pointer stays valid as further atlases are
  // added.
  return &*atlases_.emplace(key, std::move(atlas)).first->second;
}

void GlPainter2D::DrawText(std::string_view utf8, Vec2 baselineStart, float pixelSize,
                           const Vec4& color, FontStyle style) {
  const Atlas* atlas = AtlasFor(style, pixelSize);
  if (!atlas) return;
  std::vector<FontAtlas::Quad> quads;
  atlas->font.Layout(DecodeUtf8(utf8), baselineStart, &quads);
  for (const auto& q : quads) Quad(q.min, q.max, q.uvMin, q.uvMax, color, atlas->texture);
}

TextMetrics GlPainter2D::MeasureText(std::string_view utf8, float pixelSize, FontStyle style) {
  const Atlas* atlas = AtlasFor(style, pixelSize);
  return atlas ? atlas->font.Measure(DecodeUtf8(utf8)) : TextMetrics{};
}

void GlPainter2D::PushClip(Vec2 min, Vec2 max) {
  Vec4 clip(min, max);
  if (!clips_.empty()) {
    const Vec4& outer = clips_.back();
    // Intersects with the enclosing clip, so a nested one can only shrink: (50, 50)-(200, 200)
    // inside (0, 0)-(100, 100) leaves (50, 50)-(100, 100).
    clip = {std::max(clip.x, outer.x), std::max(clip.y, outer.y), std::min(clip.z, outer.z),
            std::min(clip.w, outer.w)};
  }
  // Quads batched so far belong to the old clip, so they go out before the scissor box changes.
  Flush();
  clips_.push_back(clip);
  ApplyClip();
}

void GlPainter2D::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void GlPainter2D::ApplyClip() {
  if (clips_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Vec4& c = clips_.back();
  // Rounds outward so that partly covered pixels stay visible: x from 10.4 to 20.2 becomes 10 to
  // 21, 11 pixels wide.
  int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
  int x1 = static_cast<int>(std::ceil(c.z)), y1 = static_cast<int>(std::ceil(c.w));
  glEnable(GL_SCISSOR_TEST);
  // Clips that do not overlap leave max below min; glScissor rejects negative sizes, so 0 is
  // passed and nothing is drawn.
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace hc
