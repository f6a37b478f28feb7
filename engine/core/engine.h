#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_services.h"
#include "engine/core/engine_system.h"
#include "engine/core/invoke_queue.h"
#include "engine/core/scene.h"
#include "engine/core/sequence_runner.h"
#include "engine/core/time.h"

namespace hc {

class Component;
class GameObject;
class Object;

// The engine: owns the scenes and their objects, drives every component's lifecycle and runs
// one frame in the fixed order:
//   1. input (systems' BeginFrame)
//   2. fixed steps while the accumulator allows: FixedUpdate, physics step, contact callbacks
//   3. systems' BeforeUpdate (tweens), Update, delayed calls that are due, sequences waiting on
//      game time or the next frame
//   4. LateUpdate, then the animator pass
//   5. drawing and OnGUI (skipped headless)
//   6. end-of-frame sequences, pending destroys, pending scene switch
// One engine exists at a time; Engine::Current() reaches it.
class Engine {
 public:
  explicit Engine(bool headless = true);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  bool headless() const { return headless_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  void Frame(float realDeltaTime);
  // Systems may be added during a frame; they join from the next pass on.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // The engine's subsystems and caches; destroyed with the engine after every scene is gone.
  EngineServices& services() { return services_; }

  // Scenes. The active scene receives new objects; the persistent scene holds the objects
  // marked to survive scene loads.
  Scene& CreateScene(const std::string& name, int buildIndex);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene);
  Scene& persistentScene();
  std::vector<Scene*> loadedScenes() const;
  // Destroys every object of the scene at once (OnDisable, OnDestroy) and forgets it.
  void UnloadScene(Scene& scene);
  void DontDestroyOnLoad(GameObject& object);
  // Moves a root object (with its descendants) into another scene.
  void MoveToScene(GameObject& object, Scene& scene);

  // Destroy at the end of this frame, or after delaySeconds of game time.
  void Destroy(Object* object, float delaySeconds = 0);
  void DestroyImmediate(Object* object);
  // Whether the object goes at the end of this frame (or is going now): two removers that
  // both count what they remove must not both count it.
  bool IsGoing(const Object& object) const;

  // Runs after this frame's pending destroys (scene switches use it).
  void AtEndOfFrame(std::function<void()> action);

  // Tells every live component that the app was paused or resumed.
  void SetApplicationPaused(bool paused);
  // Called at quit: flushes what must be durable.
  void NotifyQuit();

  SequenceRunner& sequences() { return sequences_; }
  InvokeQueue& invokes() { return invokes_; }

  // Lifecycle bookkeeping, used by GameObject and Component.
  void SyncComponent(Component& component);
  void SyncHierarchy(GameObject& object);
  // While suspended, new or activated objects get no Awake/OnEnable (scene loading uses this
  // to assign every field before any callback runs).
  void SuspendLifecycle() { ++lifecycleSuspended_; }
  void ResumeLifecycle() { --lifecycleSuspended_; }
  bool lifecycleSuspended() const { return lifecycleSuspended_ > 0; }

  std::size_t liveComponentCount() const;

 private:
  friend class GameObject;
  GameObject* NewObject(std::string name, Scene* scene);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void RunList(FrameList list);
  void CompactList(FrameList list);
  void FlushPendingStarts();
  void RunFixedSteps();
  void ProcessDestroys();
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void NotifyDestroy(GameObject& object);
  void EraseDestroyed();

  bool headless_;
  Clock clock_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;

  std::vector<Component*> lists_[static_cast<int>(FrameList::Count)];
  bool listHoles_[static_cast<int>(FrameList::Count)] = {};
  std::vector<Ref<Component>> pendingStarts_;

  struct TimedDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Ref<Object>> pendingDestroys_;
  bool eraseNeeded_ = false;
  std::vector<std::function<void()>> endOfFrameActions_;

  SequenceRunner sequences_;
  InvokeQueue invokes_;
  int lifecycleSuspended_ = 0;
  EngineServices services_{*this};
};

// Shorthands game code uses.
void Destroy(Object* object, float delaySeconds = 0);
void DontDestroyOnLoad(GameObject* object);

// The current engine's service T, made on first use.
template <class T>
T& CurrentService() {
  return Engine::Current().services().Get<T>();
}
// The current engine's service T, or null when there is no engine or it has no T yet.
template <class T>
T* FindService() {
  return Engine::Exists() ? Engine::Current().services().Find<T>() : nullptr;
}

}  // namespace hc
