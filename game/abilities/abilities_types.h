#pragma once

// Registers the hero's powers (flight, lasers, ability effects, limb placement) for scenes and templates.
void RegisterAbilitiesTypes();
