#pragma once

namespace hc {

// Registers the physics component types and their configurable fields.
void RegisterPhysicsTypes();

}  // namespace hc
