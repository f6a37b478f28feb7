#pragma once

namespace hc {

// Registers the interface component types (Button) for scene data and bindings.
void RegisterUiTypes();

}  // namespace hc
