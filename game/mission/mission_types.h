#pragma once

// Registers the mission side: the level store and its buttons, the mission controller, the
// objectives and the ad-gated unlock.
void RegisterMissionTypes();
