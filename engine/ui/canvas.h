#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace hc {

class GameObject;

// The root of an on-screen interface tree. It covers the whole screen and scales with it: sizes
// below are given in reference pixels and multiplied by ScaleFactor(). Disabling the component
// hides its tree and takes it out of the pointer's reach. A canvas below another canvas is part
// of that canvas's tree (its own resolution and sort order are not used), but disabling it still
// hides what it holds.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280.0f, 720.0f};
  // 0 scales with the width only, 1 with the height only; in between the two ratios are blended
  // logarithmically, so a screen twice as wide and as high as the reference always gives 2.
  float matchWidthOrHeight = 0.5f;
  // Higher orders are drawn later, on top, and receive the pointer first.
  int sortOrder = 0;

  float ScaleFactor() const;
  // The current screen, in pixels.
  static Rect ScreenPixels();
  // The outermost canvas above or on the object, or null.
  static Canvas* RootOf(const GameObject& object);
  // Enabled canvases without a canvas above them, bottom first: by sort order, then in tree
  // order of the loaded scenes (later ones on top).
  static std::vector<Canvas*> EnabledRootsInDrawOrder();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hc
