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
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/object_tree_builder.h"
#include "kits/character/character_types.h"
#include "kits/character/shooter_melee_input.h"
#include "kits/character/third_person_camera.h"
#include "kits/character/third_person_controller.h"

namespace hc::character::testing {

// A headless engine at 60 frames per second with scripted input, the project's assets, and
// builders for floors, walls and the hero of the game's templates.
class CharacterTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CharacterTest() : script(input.AddSource(std::make_unique<ScriptedInput>())) {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterCharacterTypes();
    previousRoot_ = Assets::Root();
    Assets::SetRoot(std::filesystem::path(HC_SOURCE_DIR) / "assets");
    engine.AddSystem(&input);
  }

  ~CharacterTest() override {
    engine.RemoveSystem(&input);
    // The input state is the process's: nothing a test held may reach the next one.
    InputState& state = Input::Current();
    for (int k = 1; k < kKeyCodeCount; ++k) state.QueueKeyUp(static_cast<KeyCode>(k));
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
      state.QueueAxisRelease(axis);
    // Long frames let the smoothed axes settle back to 0.
    state.BeginFrame(10);
    state.BeginFrame(10);
    Assets::SetRoot(previousRoot_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  // A static box; `top` false places it by its centre.
  GameObject* Box(const std::string& name, const Vec3& centre, const Vec3& size,
                  const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform()->setPosition(centre);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }
  // A floor whose top is at height y.
  GameObject* Floor(float y = 0) { return Box("Floor", {0, y - 0.5f, 0}, {200, 1, 200}); }

  struct Hero {
    GameObject* object = nullptr;
    ThirdPersonController* cc = nullptr;
    ShooterMeleeInput* input = nullptr;
    ThirdPersonCamera* camera = nullptr;
  };

  // The game's hero and camera templates; the camera starts behind the hero, so the hero's
  // forward is the camera's.
  Hero MakeHero(const Vec3& at, float yaw = 0) {
    Hero h;
    GameObject* cameraObject =
        InstantiateTemplate("HeroCamera", at + Vec3(0, 2, -3), QuatIdentity());
    h.object = InstantiateHero("HeroCharacter", at, Euler(0, yaw, 0));
    EXPECT_NE(cameraObject, nullptr);
    EXPECT_NE(h.object, nullptr);
    if (!cameraObject || !h.object) return h;
    h.camera = cameraObject->GetComponent<ThirdPersonCamera>();
    h.cc = h.object->GetComponent<ThirdPersonController>();
    h.input = h.object->GetComponent<ShooterMeleeInput>();
    return h;
  }

  // A game hero template with only the components the engine and this kit know: the game puts
  // its own parts (the powers) on the same object, and they are not under test here.
  virtual GameObject* InstantiateHero(const std::string& name, const Vec3& at, const Quat& facing) {
    nlohmann::json tree = LoadTemplateJson(name);
    KeepRegisteredComponents(tree);
    Engine& engine = Engine::Current();
    Scene& scene = engine.activeScene() ? *engine.activeScene() : engine.CreateScene("Untitled", -1);
    ObjectTreeBuilder builder(scene, "templates/" + name + ".json");
    GameObject* go = builder.BuildList(nlohmann::json::array({tree}), nullptr, name)[0];
    builder.AssignFields();
    go->transform()->SetPositionAndRotation(at, facing);
    builder.Activate();
    return go;
  }

  // Its children too: the game's parts include on-screen buttons below the hero.
  static void KeepRegisteredComponents(nlohmann::json& entry) {
    if (auto components = entry.find("components"); components != entry.end()) {
      nlohmann::json kept = nlohmann::json::array();
      for (const nlohmann::json& c : *components) {
        if (Registry::Get().Find(c.value("type", std::string()))) kept.push_back(c);
      }
      *components = std::move(kept);
    }
    if (auto children = entry.find("children"); children != entry.end()) {
      for (nlohmann::json& child : *children) KeepRegisteredComponents(child);
    }
  }

  static float FlatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
  }

  Engine engine;
  InputSystem input;
  ScriptedInput& script;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace hc::character::testing
