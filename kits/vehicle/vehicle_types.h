#pragma once

namespace hc::vehicle {

// Registers the kit's component types with their fields and operations for scene data.
void RegisterVehicleTypes();

}  // namespace hc::vehicle
