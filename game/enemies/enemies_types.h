#pragma once

// Registers the enemies' components: their brain, detection, shots and the city people's random looks.
void RegisterEnemiesTypes();
