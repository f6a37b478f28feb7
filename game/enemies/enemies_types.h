#pragma once

// Registers the enemies' components: their brain, detection, shots and the city's random looks.
void RegisterEnemiesTypes();
