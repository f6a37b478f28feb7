#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_types.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_types.h"
#include "game/enemies/ai_character_controller.h"
#include "game/game_types.h"
#include "game/mission/game_handler.h"
#include "game/mission/objectives.h"
#include "kits/character/character_types.h"
#include "kits/character/health_controller.h"
#include "tests/support/configured_component.h"

namespace enemies_test {

using hc::GameObject;
using hc::Vec3;

// A 60 m floor around the origin (top at y = 0), an optional pillar standing on it,
// a hero with health, and the level's objectives reached through the mission controller.
class EnemyTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kPillarX = 20;

  EnemyTest() {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::RegisterNavTypes();
    hc::RegisterAnimTypes();
    hc::RegisterAudioTypes();
    hc::RegisterRenderTypes();
    hc::RegisterUiTypes();
    hc::character::RegisterCharacterTypes();
    RegisterGameTypes();
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
    hc::Random::InitState(7);
  }
  ~EnemyTest() override { GameHandler::ins = nullptr; }

  GameObject* Box(const std::string& name, const Vec3& center, const Vec3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    go->AddComponent<hc::BoxCollider>()->size = size;
    return go;
  }

  // The floor's mesh; with `pillar`, a 3 m high block 4 m square at x 20 that nothing climbs.
  void BuildMesh(bool pillar = false) {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    if (pillar) Box("Pillar", {kPillarX, 1.5f, 0}, {4, 3, 4});
    auto built = hc::BuildNavMesh(hc::CollectNavGeometry(), {});
    ASSERT_TRUE(built) << built.Error();
    hc::NavWorld::Current().SetMesh(std::shared_ptr<hc::NavMeshData>(std::move(built).Value()));
  }

  hc::character::HealthController* Hero(const Vec3& at) {
    GameObject* go = GameObject::Create("Hero");
    go->setTag("Player");
    go->transform()->setPosition(at);
    return go->AddComponent<hc::character::HealthController>();
  }

  // The mission controller's current level (number 1) with `enemies` listed for it.
  LevelHandler* Level(int enemies) {
    GameObject* content = GameObject::Create("Level1");
    auto* level = content->AddComponent<LevelHandler>();
    for (int i = 0; i < enemies; ++i) level->EnemiesAICharacterController.emplace_back(GameObject::Create("Listed"));
    GameObject* controller = GameObject::Create("GameHandler");
    controller->SetActive(false);  // only its level records are read
    auto* handler = controller->AddComponent<GameHandler>();
    GameHandler::Levels record;
    record.levelPrefab = content;
    handler->levels = {record};
    handler->levelNo = 0;
    GameHandler::ins = handler;
    return level;
  }

  // An enemy standing at `at` with a navigation agent, configured by `configure`.
  template <class F>
  AICharacterController* Enemy(const Vec3& at, F&& configure) {
    GameObject* go = GameObject::Create("Enemy");
    go->setTag("Enemy");
    go->transform()->setPosition(at);
    engine.SuspendLifecycle();
    auto* agent = go->AddComponent<hc::NavMeshAgent>();
    agent->speed = 0;
    engine.ResumeLifecycle();
    engine.SyncComponent(*agent);
    return hc::testing::AddConfigured<AICharacterController>(engine, go, std::forward<F>(configure));
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  hc::Engine engine;
};

}  // namespace enemies_test
