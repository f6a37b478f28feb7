/*
 * Keeps one text scale in a service looked up on each call; setting 3 stores 2.
 */
#include "engine/ui/text_size.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace hc {

namespace {
struct TextSizeSetting {
  float scale = 1.0f;
};
}  // namespace

float TextSize::Scale() { return CurrentService<TextSizeSetting>().scale; }

void TextSize::SetScale(float scale) { CurrentService<TextSizeSetting>().scale = std::clamp(scale, 1.0f, kLargest); }

}  // namespace hc
