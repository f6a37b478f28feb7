#pragma once

namespace hc::character {

// Registers the character kit's component types with their configurable fields, run-time
// values (read-only) and bindable operations.
void RegisterCharacterTypes();

}  // namespace hc::character
