#pragma once

namespace hc {

// Registers the engine core's own component types (Transform, GlobalEventListener).
void RegisterCoreTypes();

}  // namespace hc
