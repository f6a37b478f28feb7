#pragma once

#include <string>

namespace hc {

// Presses and releases the button at an object path from a scene root ("Canvas/Menu/Play"),
// as automation does: the object must exist in a loaded scene, carry a Button, be active with
// the button enabled, and be interactable. The button becomes the selected element, then gets
// the press, the release and the click. On failure returns false with `error` (when given) set
// to the path and what is wrong: "no such object", "no Button", "not active",
// "not interactable".
bool ClickByPath(const std::string& objectPath, std::string* error);

}  // namespace hc
