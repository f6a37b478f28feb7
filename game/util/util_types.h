#pragma once

// Registers the utility behaviours (traffic removal, culling distances, simple cameras, touch
// buttons, the hold-to-fire button and fill bars).
// The vehicle kit's types come first: the traffic these act on is built from them.
void RegisterUtilTypes();
