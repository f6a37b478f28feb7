#pragma once

// Registers the physics car, its flight model, cameras, driver rig and the character that
// drives it. The engine and kit types their fields refer to are registered first, so that
// scenes holding vehicles load wherever the game's types are registered.
void RegisterVehiclesTypes();
