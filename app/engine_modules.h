#pragma once

#include <memory>

#include "app/ad_input_guard.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "kits/adsdraw/ad_overlay_layer.h"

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
  // After the input system: the house ads' overlay, whose close button a click (scripted or
  // not) closes in either mode; window mode also draws it.
  ads::AdOverlayLayer adOverlay;
  AdInputGuard adInputGuard;
};

// The one place where the engine's systems are installed and the engine's component types are
// registered, for the game loop and for tests that run scripts: input, the ad overlay with the
// guard that keeps the interface from the pointer under full-screen ads, and the render data pass
// (renderer visibility, headless too). The game's own types are registered by the caller
// afterwards.
std::unique_ptr<EngineModules> InstallEngineModules(Engine& engine);

}  // namespace hc::app
