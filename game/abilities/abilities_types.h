#pragma once

// Registers the hero's powers (flight, ability effects, limb placement) for scenes and templates.
void RegisterAbilitiesTypes();
