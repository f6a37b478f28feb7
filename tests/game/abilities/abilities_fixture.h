#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_types.h"
#include "game/abilities/abilities_types.h"
#include "game/damage/damage_types.h"
#include "game/util/util_types.h"
#include "kits/character/character_types.h"
#include "kits/character/health_controller.h"
#include "tests/support/configured_component.h"

namespace abilities_testing {

// A headless engine at 60 frames per second with scripted input, the game's types and assets,
// and builders for the pieces the powers act on.
class AbilitiesTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AbilitiesTest() : script(input.AddSource(std::make_unique<hc::ScriptedInput>())) {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::RegisterAnimTypes();
    hc::RegisterAudioTypes();
    hc::RegisterRenderTypes();
    hc::RegisterUiTypes();
    hc::character::RegisterCharacterTypes();
    RegisterUtilTypes();
    RegisterAbilitiesTypes();
    RegisterDamageTypes();
    previousRoot_ = hc::Assets::Root();
    hc::Assets::SetRoot(std::filesystem::path(HC_SOURCE_DIR) / "assets");
    engine.AddSystem(&input);
  }

  ~AbilitiesTest() override {
    engine.RemoveSystem(&input);
    // The input state is the process's: nothing a test held may reach the next one.
    hc::InputState& state = hc::Input::Current();
    for (int k = 1; k < hc::kKeyCodeCount; ++k) state.QueueKeyUp(static_cast<hc::KeyCode>(k));
    state.BeginFrame(kFrame);
    hc::Assets::SetRoot(previousRoot_);
  }

  template <class T, class F>
  T* Add(hc::GameObject* go, F&& configure) {
    return hc::testing::AddConfigured<T>(engine, go, std::forward<F>(configure));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }

  // A static box placed by its centre.
  hc::GameObject* Box(const std::string& name, const hc::Vec3& centre, const hc::Vec3& size,
                      const std::string& tag = "Untagged") {
    hc::GameObject* go = hc::GameObject::Create(name);
    go->setTag(tag);
    go->transform()->setPosition(centre);
    go->AddComponent<hc::BoxCollider>()->size = size;
    return go;
  }
  // A box tagged `tag` with the kit's health.
  hc::character::HealthController* Target(const std::string& tag, const hc::Vec3& centre) {
    hc::GameObject* go = Box(tag, centre, {2, 2, 2}, tag);
    return go->AddComponent<hc::character::HealthController>();
  }
  // The main camera at `at`, turned by yaw and pitch (degrees).
  hc::Camera* MainCamera(const hc::Vec3& at, float yaw = 0, float pitch = 0) {
    hc::GameObject* go = hc::GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->SetPositionAndRotation(at, hc::Euler(pitch, yaw, 0));
    return go->AddComponent<hc::Camera>();
  }

  hc::Engine engine;
  hc::InputSystem input;
  hc::ScriptedInput& script;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace abilities_testing
