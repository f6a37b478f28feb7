#pragma once

namespace hc::skidmarks {

// Registers the kit's component type (Skidmarks) with its fields for scene data.
void RegisterSkidmarkTypes();

}  // namespace hc::skidmarks
