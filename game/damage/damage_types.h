#pragma once

// Registers the components of vehicle damage and explosions.
void RegisterDamageTypes();
