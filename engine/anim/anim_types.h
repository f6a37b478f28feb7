#pragma once

namespace hc {

// Registers the animation component types (Animator) for scene data and bindings.
void RegisterAnimTypes();

}  // namespace hc
