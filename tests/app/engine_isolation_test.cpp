// Two engines made one after the other in one process share no subsystem state: whatever the
// first leaves behind, the second starts without it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/global_event.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "kits/analytics/task.h"
#include "kits/character/virtual_buttons.h"
#include "kits/rewards/timed_rewards.h"
#include "kits/tween/tweens.h"

namespace hc {
namespace {

constexpr float kFrame = 1 / 60.0f;

// Never set back to false, which is enough because one case alone uses it.
bool continuationRan = false;
// Lives outside both engines, so a continuation added under the first can be completed under the
// second.
analytics::TaskSource<int> pendingTask;

// One subsystem's check. The seen function must return true if the state carried over, so it looks
// for the very value that leave set.
struct Case {
  const char* subsystem;
  std::function<void(Engine&)> leave;  // in the first engine
  std::function<bool()> seen;          // in the second: is what the first left still there?
};

// The values are ones a new engine does not start with, such as a 320 by 200 screen or a 7 second
// interval; a default value would look like a leak.
const Case kCases[] = {
    {"input state", [](Engine&) { Input::Current().SetScreenSize(320, 200); },
     [] { return Input::Current().screenSize() == glm::ivec2(320, 200); }},
    {"tween runner", [](Engine&) { tween::Value(nullptr, 0, 1, 5.0f, [](float) {}); },
     [] { return tween::IsTweening(std::uint64_t{1}); }},
    {"physics world", [](Engine&) { Physics::setGravity({0, -1, 0}); },
     [] { return Physics::gravity().y == -1; }},
    {"audio listener", [](Engine&) { AudioListener::setVolume(0.25f); },
     [] { return AudioListener::volume() == 0.25f; }},
    {"virtual buttons",
     [](Engine& engine) {
       character::VirtualButtons::Mobile().Press("Jump");
       engine.Frame(kFrame);
     },
     [] { return character::VirtualButtons::Mobile().GetButton("Jump"); }},
    {"global events", [](Engine&) { GlobalEvent::Get("Isolation")->Raise(); },
     [] { return GlobalEvent::Get("Isolation")->raiseCount() > 0; }},
    {"mesh library",
     [](Engine&) {
       auto mesh = std::make_shared<Mesh>();
       mesh->name = "IsolationMesh";
       MeshLibrary::Add(mesh);
     },
     [] { return MeshLibrary::Find("IsolationMesh") != nullptr; }},
    {"scene look", [](Engine&) { RenderSettings::Look().fog = true; },
     [] { return RenderSettings::Look().fog; }},
    {"screen", [](Engine&) { Screen::SetSize(320, 200); },
     [] { return Screen::size() == glm::ivec2(320, 200); }},
    {"timed rewards",
     [](Engine&) {
       rewards::TimedRewardSettings settings;
       settings.interval = std::chrono::seconds(7);
       rewards::TimedRewards::Instance().Configure(settings);
     },
     [] { return rewards::TimedRewards::Instance().interval() == std::chrono::seconds(7); }},
    {"scene manager", [](Engine&) { SceneManager::LoadScene("NoSuchScene"); },
     [] { return !SceneManager::lastError().empty(); }},
    {"main-thread queue",
     [](Engine&) {
       // The task has no result yet, so the continuation is still pending when the first engine is
       // destroyed.
       pendingTask.task().ContinueWithOnMainThread([](int) { continuationRan = true; });
     },
     [] {
       // The result arrives under the second engine, and a frame then gives any queued
       // continuation its chance to run. Without that frame the flag could stay false even if the
       // queue were shared.
       pendingTask.SetResult(1);
       Engine::Current().Frame(kFrame);
       return continuationRan;
     }},
};

// Uses a new pair of engines for each case, so that one subsystem's leftovers are not mixed with
// another's.
TEST(EngineIsolation, ASecondEngineSeesNothingTheFirstLeftBehind) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.subsystem);
    {
      // The inner block destroys this engine before the second is made; the two must not overlap,
      // as the subsystems are reached through static calls.
      Engine first;
      c.leave(first);
    }
    Engine second;
    EXPECT_FALSE(c.seen());
  }
}

}  // namespace
}  // namespace hc
