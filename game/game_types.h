#pragma once

// Registers every game component type with its fields and bindable operations, for scene data,
// event bindings, delayed calls by name and automation.
void RegisterGameTypes();
