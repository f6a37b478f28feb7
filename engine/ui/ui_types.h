#pragma once

namespace hc {

// Registers the interface component types (Canvas, RectLayout, HorizontalLayoutGroup, Graphic,
// Image, Text, Button, Slider, Toggle, ToggleGroup, ScrollRect, EventSystem) for scene data,
// bindings and automation.
void RegisterUiTypes();

}  // namespace hc
