#pragma once

namespace hc {

// Registers the navigation components for scene files and reflection.
void RegisterNavTypes();

}  // namespace hc
