// The animator pass over N characters of a full skeleton: two layers (a 2-D locomotion blend
// tree under a masked upper-body clip), footstep events, both feet pinned and the head turned by
// IK, no renderers. Reported per character and frame; it should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/scene/assets.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/engine/anim/humanoid_rig.h"

namespace {

// Takes the clips' footstep events, as a character's sound component would.
class FootSteps : public hc::Component {
 public:
  int steps = 0;
  void FootStep(const std::string&) { ++steps; }
};

// The sample humanoid's clips under a controller that keeps every part of the pass busy.
std::string BenchController() {
  return std::string(R"({
  "parameters": [{"name": "InputHorizontal", "type": "float"}, {"name": "InputVertical", "type": "float"}],
  "bones": )") + hc::testing::kHumanoidBones + R"(,
  "layers": [
    {"name": "Base", "ikPass": true, "states": [{"name": "Move", "blendTree": {
      "parameters": ["InputHorizontal", "InputVertical"],
      "motions": [{"clip": "SampleIdle", "position": [0, 0]}, {"clip": "SampleWalk", "position": [0, 0.5]},
                  {"clip": "SampleRun", "position": [0, 1]}, {"clip": "SampleStrafeLeft", "position": [-0.5, 0]},
                  {"clip": "SampleStrafeRight", "position": [0.5, 0]}]}}]},
    {"name": "Upper", "weight": 0.7,
     "mask": ["Spine", "Chest", "Neck", "Head", "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand"],
     "states": [{"name": "Wave", "clip": "SampleWave", "loop": true}]}
  ]
})";
}

void AnimateCharacters(benchmark::State& state) {
  hc::testing::AnimatorAssets assets;
  for (const char* clip : {"SampleIdle", "SampleWalk", "SampleRun", "SampleStrafeLeft",
                           "SampleStrafeRight", "SampleWave"}) {
    std::filesystem::copy_file(
        std::filesystem::path(HC_SOURCE_DIR) / "assets/clips" / (std::string(clip) + ".json"),
        hc::Assets::PathOf(std::string("clips/") + clip + ".json"));
  }
  assets.Write("Bench", BenchController());
  hc::RegisterAnimTypes();
  hc::TypeBuilder<FootSteps>("FootSteps").Op("FootStep", &FootSteps::FootStep).Register();
  hc::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    hc::GameObject* go = hc::GameObject::Create("Character");
    hc::Vec3 at(static_cast<float>(i % 32) * 2, 0, static_cast<float>(i / 32) * 2);
    go->transform()->setPosition(at);
    hc::testing::BuildHumanoid(go->transform());
    go->AddComponent<FootSteps>();
    auto* animator = go->AddComponent<hc::Animator>();
    animator->controller = "Bench";
    animator->SetFloat("InputHorizontal", 0.2f);
    animator->SetFloat("InputVertical", 0.7f);
    // Each starts somewhere else in its cycle.
    animator->Play("Move", 0, static_cast<float>(i % 17) / 17);
    animator->SetIKPosition(hc::AvatarIKGoal::LeftFoot, at + hc::Vec3(-0.1f, 0.1f, 0.1f));
    animator->SetIKPosition(hc::AvatarIKGoal::RightFoot, at + hc::Vec3(0.1f, 0.12f, -0.05f));
    animator->SetIKPositionWeight(hc::AvatarIKGoal::LeftFoot, 1);
    animator->SetIKPositionWeight(hc::AvatarIKGoal::RightFoot, 1);
    animator->SetLookAtPosition(at + hc::Vec3(-1, 1.6f, 2));
    animator->SetLookAtWeight(1);
  }
  engine.Frame(1 / 60.0f);
  hc::AnimatorSystem& pass = hc::AnimatorSystem::Get();
  for (auto _ : state) pass.AfterLateUpdate(1 / 60.0f);
  // Seconds per character per frame (printed with an SI prefix: "2.5u" is 2.5 µs).
  state.counters["per_character"] = benchmark::Counter(
      static_cast<double>(count),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(AnimateCharacters)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
