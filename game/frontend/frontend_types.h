#pragma once

// Registers the front end's component types: the sound manager, menu, loading screens and
// interface sounds.
void RegisterFrontendTypes();
