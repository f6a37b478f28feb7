#pragma once

#include "engine/ui/rect.h"

namespace hc {

class GameObject;

// The rectangle of any object in screen pixels: a root canvas covers the screen; below it, a
// child of an enabled horizontal group is placed by the group, an object with a RectLayout by its
// layout inside its parent's rectangle, and any other object fills its parent's. Objects outside
// every canvas are laid out against the screen at scale 1.
Rect ScreenRectOf(const GameObject& object);

// One step of the above: the object's rectangle given its parent's.
Rect PlaceInParent(const GameObject& object, const Rect& parentRect, float scale);

// Screen pixels per reference pixel for the object: its root canvas's scale, else 1.
float ScaleFactorOf(const GameObject& object);

}  // namespace hc
