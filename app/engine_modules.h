#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"

namespace hc::app {

// The engine's systems for one run, removed from the engine when this goes (before the engine).
struct EngineModules {
  explicit EngineModules(Engine& engine);
  ~EngineModules();
  EngineModules(const EngineModules&) = delete;
  EngineModules& operator=(const EngineModules&) = delete;

  Engine& engine;
  InputSystem input;
  ScriptedInput& scriptedInput;  // automation's source, polled by `input`
};

// The one place where the engine's systems are installed and the engine's component types are
// registered, for the game loop and for tests that run scripts. The game's own types are
// registered by the caller afterwards.
std::unique_ptr<EngineModules> InstallEngineModules(Engine& engine);

}  // namespace hc::app
