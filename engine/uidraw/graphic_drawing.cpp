/*
 * Draws images, buttons, labels and plain graphics through the painter. Each function starts from
 * the graphic's display colour and draws nothing when its alpha is zero or less. Sprites pass
 * through one helper that falls back to a flat rectangle, and shadows are drawn before what casts
 * them, so that they lie underneath.
 */
#include "engine/uidraw/graphic_drawing.h"

#include <algorithm>
#include <string>

#include "engine/uidraw/image_fill.h"
#include "engine/uidraw/rich_text.h"
#include "engine/uidraw/sprite_library.h"
#include "engine/ui/text_size.h"
#include "engine/uidraw/text_layout.h"

namespace hc {

namespace {

// Reference pixels a button's shadow lies below it, and how dark it is.
constexpr float kShadowDrop = 4.0f;
constexpr float kShadowAlpha = 0.35f;
// Reference pixels a light label's shadow is offset by.
constexpr float kTextShadowOffset = 1.5f;

// An empty sprite name, or one the library has no texture for, gives a plain rectangle in the
// tint; the uv range then plays no part.
void DrawSprite(Painter2D& painter, const std::string& sprite, const Rect& rect, const Vec4& tint,
                Vec2 uvMin = Vec2(0.0f), Vec2 uvMax = Vec2(1.0f)) {
  std::string texture = sprite.empty() ? std::string() : SpriteLibrary::TextureOf(sprite);
  if (texture.empty())
    painter.FillRect(rect.min, rect.max, tint);
  else
    painter.DrawTexture(rect.min, rect.max, texture, tint, uvMin, uvMax);
}

// The Rec. 709 luma weights; they add up to 1, so a grey keeps its own level.
float Luminance(const Vec4& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

Rect Offset(const Rect& r, Vec2 by) { return Rect{r.min + by, r.max + by}; }

}  // namespace

void DrawImage(Painter2D& painter, const Image& image, const Rect& rect) {
  const Vec4 color = image.DisplayColor();
  if (color.w <= 0.0f) return;
  Rect area = rect;
  if (image.preserveAspect && !image.sprite.empty()) {
    // Fitted before the fill is cut, so that the fill amount is a share of the visible picture and
    // not of the empty margins. An unknown aspect keeps the full rectangle.
    if (auto aspect = SpriteLibrary::AspectOf(image.sprite)) area = FitAspect(rect, *aspect);
  }
  for (const ImagePiece& piece : FillPieces(area, image.fillMethod, image.fillAmount()))
    DrawSprite(painter, image.sprite, piece.rect, color, piece.uvMin, piece.uvMax);
}

void DrawButton(Painter2D& painter, const Button& button, const Rect& rect, float scale) {
  Vec4 color = button.DisplayColor();
  if (!button.interactable) {
    const float grey = Luminance(color);
    // Moves 60% of the way to grey: pure red (1, 0, 0) has luminance 0.2126 and becomes about
    // (0.53, 0.13, 0.13). Alpha is kept.
    color = Vec4(glm::mix(Vec3(color), Vec3(grey), 0.6f), color.w);
  }
  if (color.w <= 0.0f) return;
  // Screen y grows upwards, so a negative offset is down; at scale 1.5 the drop is 6 pixels.
  const Vec2 drop{0.0f, -kShadowDrop * scale};
  if (button.pressed()) {
    // Sinks three quarters of the drop, 4.5 of those 6 pixels, and has no shadow.
    DrawSprite(painter, button.sprite, Offset(rect, drop * 0.75f), color);
    return;
  }
  DrawSprite(painter, button.sprite, Offset(rect, drop),
             {0.0f, 0.0f, 0.0f, kShadowAlpha * color.w});
  DrawSprite(painter, button.sprite, rect, color);
}

void DrawLabel(Painter2D& painter, const Text& text, const Rect& rect, float scale) {
  const Vec4 color = text.DisplayColor();
  if (text.text.empty() || color.w <= 0.0f) return;
  std::vector<StyledRun> runs =
      ParseRichText(text.text, color, static_cast<float>(text.fontSize), text.richText);
  // The player's text size, as far as the label's rectangle holds it.
  const float wanted = TextSize::Scale();
  // The fitting search runs only when larger text is wanted; at 1 the label keeps its authored
  // size.
  const float factor = wanted > 1.0f ? FittingTextFactor(runs, rect, scale, wanted, painter) : 1.0f;
  std::vector<PlacedRun> placed = LayoutText(runs, rect, text.alignment, scale * factor, painter);
  const Vec2 shadow = Vec2(kTextShadowOffset, -kTextShadowOffset) * scale;
  for (const PlacedRun& run : placed) {
    // Decided for each run, since markup can mix colours: white gets a shadow, pure red at 0.2126
    // does not.
    if (Luminance(run.color) > 0.5f)
      painter.DrawText(run.text, run.baseline + shadow, run.pixelSize,
                       {0.0f, 0.0f, 0.0f, 0.45f * run.color.w}, run.style);
    painter.DrawText(run.text, run.baseline, run.pixelSize, run.color, run.style);
  }
}

void DrawPlainGraphic(Painter2D& painter, const Graphic& graphic, const Rect& rect) {
  const Vec4 color = graphic.DisplayColor();
  if (color.w > 0.0f) painter.FillRect(rect.min, rect.max, color);
}

}  // namespace hc
