/*
 * Registers the engine's component types, then builds the object that plugs the per-run systems
 * into the engine. Construction adds input, ad overlay and ad guard in that order, and destruction
 * takes them out in reverse. The systems are members of that object, so they must leave the engine
 * before they are destroyed.
 */
#include "app/engine_modules.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/cutscene/cutscene_types.h"
#include "engine/input/input.h"
#include "engine/nav/nav_debug_view.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "kits/character/character_types.h"
#include "kits/vehicle/vehicle_types.h"

namespace hc::app {

EngineModules::EngineModules(Engine& e)
    : engine(e),
      input(Input::Current()),
      scriptedInput(input.AddSource(std::make_unique<ScriptedInput>())) {
  engine.AddSystem(&input);
  engine.AddSystem(&adOverlay);
  engine.AddSystem(&adInputGuard);
  engine.services().Get<RenderSystem>();
  engine.services().Get<NavDebugView>();
}

EngineModules::~EngineModules() {
  engine.RemoveSystem(&adInputGuard);
  engine.RemoveSystem(&adOverlay);
  engine.RemoveSystem(&input);
}

std::unique_ptr<EngineModules> InstallEngineModules(Engine& engine) {
  RegisterCoreTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterPhysicsTypes();
  RegisterNavTypes();
  RegisterAnimTypes();
  RegisterRenderTypes();
  RegisterCutSceneTypes();
  character::RegisterCharacterTypes();
  vehicle::RegisterVehicleTypes();
  return std::make_unique<EngineModules>(engine);
}

}  // namespace hc::app
