/*
 * Owns the scenes and drives the components' lifecycle and the frame. Changes of active or enabled
 * state pass through SyncComponent, which calls Awake, OnEnable and OnDisable, queues Start and
 * keeps the per-frame lists. Frame runs those lists between the systems' hooks, then carries out
 * the queued destroys. Callbacks may create, disable or destroy things at nearly any point, so the
 * code copies lists, holds Refs, leaves holes in the lists and sets flags before it calls out.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

namespace hc {

namespace {
// Set by the constructor and cleared last by the destructor, so callbacks run during teardown can
// still use Engine::Current.
Engine* current = nullptr;
constexpr int kListCount = static_cast<int>(FrameList::Count);
// Indexed by FrameList, so the order must match that enum.
constexpr std::uint8_t kListBits[kListCount] = {kCallsUpdate, kCallsFixedUpdate, kCallsLateUpdate,
                                               kCallsOnGUI};
}  // namespace

Engine::Engine(bool headless) : headless_(headless) {
  if (current) throw std::logic_error("only one Engine may exist at a time");
  current = this;
  activeScene_ = &CreateScene("Untitled", -1);
}

Engine::~Engine() {
  // Tear down every scene with the usual callbacks, persistent scene last.
  while (!scenes_.empty()) UnloadScene(*scenes_.front());
  systems_.clear();
  // Cleared after the scenes, so services are still there for the teardown callbacks.
  services_.Clear();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no Engine exists");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

// The system is not owned. The passes walk a copy of this list, so a system removed during a pass
// may still be called in it and must live until the pass ends.
void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---- scenes ----

Scene& Engine::CreateScene(const std::string& name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
  return *scenes_.back();
}

void Engine::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

Scene& Engine::persistentScene() {
  if (!persistentScene_) persistentScene_ = &CreateScene("DontDestroyOnLoad", -1);
  return *persistentScene_;
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

void Engine::UnloadScene(Scene& scene) {
  for (GameObject* root : scene.GetRootGameObjects()) DestroyObjectNow(*root);
  EraseDestroyed();
  if (activeScene_ == &scene) activeScene_ = nullptr;
  if (persistentScene_ == &scene) persistentScene_ = nullptr;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
  // Falls back to the first remaining scene that is not the persistent one. If there is none,
  // activeScene_ stays null and NewObject creates a scene on demand.
  if (!activeScene_) {
    for (const auto& s : scenes_) {
      if (s.get() != persistentScene_) {
        activeScene_ = s.get();
        break;
      }
    }
  }
}

// Moves ownership of the object and its whole subtree between the scenes' lists. The objects keep
// their addresses and no lifecycle callbacks run.
void Engine::MoveToScene(GameObject& object, Scene& scene) {
  if (object.scene_ == &scene) return;
  Scene* from = object.scene_;
  std::vector<GameObject*> subtree;
  auto collect = [&](auto& self, GameObject& go) -> void {
    subtree.push_back(&go);
    for (Transform* c : go.transform()->children()) self(self, *c->gameObject());
  };
  collect(collect, object);
  for (GameObject* go : subtree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                           [&](const auto& p) { return p.get() == go; });
    if (it == from->objects_.end()) continue;
    scene.objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    go->scene_ = &scene;
  }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The whole hierarchy moves from its root, because a parent left behind would take its children
  // with it when its scene unloads.
  Transform* root = object.transform()->root();
  MoveToScene(*root->gameObject(), persistentScene());
}

GameObject* Engine::NewObject(std::string name, Scene* scene) {
  if (!scene) scene = activeScene_ ? activeScene_ : &CreateScene("Untitled", -1);
  if (!activeScene_) activeScene_ = scene;
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
  GameObject* raw = go.get();
  scene->objects_.push_back(std::move(go));
  // Set before the sync, since SyncComponent wakes a component only on an active object.
  raw->activeInHierarchy_ = true;
  SyncComponent(*raw->transform_);
  return raw;
}

// ---- lifecycle ----

void Engine::SyncHierarchy(GameObject& object) {
  // Parents are handled before children, because a child's state is computed from its parent's:
  // under an inactive parent a child is inactive whatever its own activeSelf_ says.
  const Transform* parent = object.transform_->parent();
  object.activeInHierarchy_ =
      object.activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // Copy: callbacks may add components or children while we walk.
  std::vector<Component*> comps;
  for (const auto& c : object.components_) comps.push_back(c.get());
  Ref<GameObject> alive(&object);
  for (Component* c : comps) {
    if (!alive) return;
    SyncComponent(*c);
  }
  std::vector<Transform*> children = object.transform_->children();
  for (Transform* child : children) {
    if (!alive) return;
    SyncHierarchy(*child->gameObject());
  }
}

// Brings one component in line with its object's state. Repeated calls do nothing, as
// enabledNotified_ remembers what it was last told. While lifecycleSuspended_ is above zero the
// call is skipped, so a later sync has to catch up.
void Engine::SyncComponent(Component& c) {
  if (lifecycleSuspended_ > 0 || c.destroying_) return;
  GameObject& go = *c.gameObject_;
  Ref<Component> alive(&c);
  if (go.activeInHierarchy_ && !c.awoken_) {
    // Set before the call, so that a sync triggered from inside Awake does not run it again.
    c.awoken_ = true;
    c.Awake();
    if (!alive || c.destroying_) return;
  }
  // Computed after Awake, which may have disabled the component or deactivated its object.
  bool want = go.activeInHierarchy_ && c.enabled_ && !go.destroying_;
  if (want == c.enabledNotified_) return;
  c.enabledNotified_ = want;
  if (want) {
    AddToLists(c);
    // pendingStart_ prevents a second queue entry when a component is disabled and enabled again
    // before its Start.
    if (!c.started_ && !c.pendingStart_) {
      c.pendingStart_ = true;
      pendingStarts_.push_back(alive);
    }
    c.OnEnable();
  } else {
    RemoveFromLists(c);
    sequences_.StopAll(c);
    c.OnDisable();
  }
}

void Engine::AddToLists(Component& c) {
  for (int i = 0; i < kListCount; ++i) {
    // A slot of 0 or more means the component is already in that list.
    if (!(c.callbacks_ & kListBits[i]) || c.listSlot_[i] >= 0) continue;
    c.listSlot_[i] = static_cast<std::int32_t>(lists_[i].size());
    lists_[i].push_back(&c);
  }
}

void Engine::RemoveFromLists(Component& c) {
  for (int i = 0; i < kListCount; ++i) {
    if (c.listSlot_[i] < 0) continue;
    // Leaves a hole instead of erasing, because RunList may be walking this list by index;
    // CompactList closes it later.
    lists_[i][c.listSlot_[i]] = nullptr;
    c.listSlot_[i] = -1;
    listHoles_[i] = true;
  }
}

void Engine::CompactList(FrameList list) {
  int i = static_cast<int>(list);
  if (!listHoles_[i]) return;
  auto& v = lists_[i];
  std::size_t w = 0;
  for (std::size_t r = 0; r < v.size(); ++r) {
    if (!v[r]) continue;
    // Order is kept and slots follow the move: [A, null, C] becomes [A, C], and C's slot goes from
    // 2 to 1.
    v[r]->listSlot_[i] = static_cast<std::int32_t>(w);
    v[w++] = v[r];
  }
  v.resize(w);
  listHoles_[i] = false;
}

void Engine::RunList(FrameList list) {
  int li = static_cast<int>(list);
  CompactList(list);
  // Components enabled during the pass join the next one.
  const std::size_t n = lists_[li].size();
  for (std::size_t k = 0; k < n; ++k) {
    // Read by index on each turn, since a callback can grow the list and move its storage, or null
    // an entry further on.
    Component* c = lists_[li][k];
    // Per-frame callbacks begin only after Start.
    if (!c || !c->started_) continue;
    // An exception is logged and ends only this component's callback; the pass goes on with the
    // next one.
    try {
      switch (list) {
        case FrameList::Update: c->Update(); break;
        case FrameList::FixedUpdate: c->FixedUpdate(); break;
        case FrameList::LateUpdate: c->LateUpdate(); break;
        case FrameList::OnGUI: c->OnGUI(); break;
        case FrameList::Count: break;
      }
    } catch (const std::exception& e) {
      log::EngineError("exception in " + c->gameObject()->path() + ": " + e.what());
    }
  }
  CompactList(list);
}

void Engine::FlushPendingStarts() {
  // A Start may enable further components, so batches are taken until none is waiting.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      if (!c->enabledNotified_) {
        // Disabled again before its first frame: Start waits for the next enable.
        c->pendingStart_ = false;
        continue;
      }
      c->pendingStart_ = false;
      // Marked before the call, so a Start that throws is not tried again.
      c->started_ = true;
      try {
        c->Start();
      } catch (const std::exception& e) {
        log::EngineError("exception in Start of " + c->gameObject()->path() + ": " + e.what());
      }
    }
  }
}

// ---- the frame ----

void Engine::RunFixedSteps() {
  // With a step of 0.02 and 0.05 s accumulated this runs two steps and leaves about 0.01 for the
  // next frame. fixedDeltaTime must be above zero for the loop to end.
  while (clock_.accumulator >= clock_.fixedDeltaTime) {
    clock_.accumulator -= clock_.fixedDeltaTime;
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.inFixedStep = true;
    RunList(FrameList::FixedUpdate);
    for (EngineSystem* s : std::vector(systems_)) s->FixedStep(clock_.fixedDeltaTime);
    // A separate pass, so that each system has done its step before the first AfterFixedStep runs.
    for (EngineSystem* s : std::vector(systems_)) s->AfterFixedStep();
    clock_.inFixedStep = false;
  }
}

void Engine::Frame(float realDeltaTime) {
  clock_.BeginFrame(realDeltaTime);
  for (EngineSystem* s : std::vector(systems_)) s->BeginFrame(clock_.unscaledDeltaTime);

  FlushPendingStarts();
  RunFixedSteps();

  // Catches components enabled during the fixed steps, so that they start before this frame's
  // Update.
  FlushPendingStarts();
  for (EngineSystem* s : std::vector(systems_)) s->BeforeUpdate();
  RunList(FrameList::Update);
  // Delayed calls and timed sequences run after Update and before LateUpdate.
  invokes_.RunDue(clock_.time);
  sequences_.ResumeTimed(clock_);
  for (EngineSystem* s : std::vector(systems_)) s->AfterUpdate(clock_.deltaTime);

  RunList(FrameList::LateUpdate);
  for (EngineSystem* s : std::vector(systems_)) s->AfterLateUpdate(clock_.deltaTime);

  if (!headless_) {
    for (EngineSystem* s : std::vector(systems_)) s->Render();
    RunList(FrameList::OnGUI);
  }

  sequences_.ResumeEndOfFrame(clock_);
  // Objects passed to Destroy during the frame stay usable until here, after rendering and the
  // end-of-frame sequences.
  ProcessDestroys();
  // Moved out first, so an action queued by another action waits for the next frame's end.
  auto actions = std::move(endOfFrameActions_);
  endOfFrameActions_.clear();
  for (auto& a : actions) a();
  for (EngineSystem* s : std::vector(systems_)) s->EndFrame();
}

void Engine::AtEndOfFrame(std::function<void()> action) {
  endOfFrameActions_.push_back(std::move(action));
}

// ---- destruction ----

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  // Refused because the engine uses an object's transform without checking that it exists.
  if (dynamic_cast<Transform*>(object)) {
    log::EngineError("a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  // A delay of zero or less joins the queue for the end of this frame; a longer one counts in game
  // time.
  if (delaySeconds > 0) {
    timedDestroys_.push_back({Ref<Object>(object), clock_.time + delaySeconds});
  } else {
    pendingDestroys_.push_back(Ref<Object>(object));
  }
}

// An object counts as going when it or an ancestor is queued or destroyed; for a component only
// its own queue entry counts. Delayed destroys are not seen until ProcessDestroys finds them due.
bool Engine::IsGoing(const Object& object) const {
  auto pending = [&](const Object* o) {
    return std::any_of(pendingDestroys_.begin(), pendingDestroys_.end(),
                       [&](const Ref<Object>& p) { return p.get() == o; });
  };
  const auto* go = dynamic_cast<const GameObject*>(&object);
  if (!go) return pending(&object);
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->destroyed() || pending(t->gameObject())) return true;
  return false;
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(*c);
  }
  EraseDestroyed();
}

void Engine::ProcessDestroys() {
  for (auto& t : timedDestroys_) {
    if (t.target && t.due <= clock_.time) {
      pendingDestroys_.push_back(t.target);
      t.target.reset();
    }
  }
  // Removes entries just moved to the queue and those whose target has gone in the meantime.
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.target; });
  // Callbacks may queue more destroys, and these are handled in the same call.
  while (!pendingDestroys_.empty()) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : batch) {
      Object* o = ref.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*c);
      }
    }
  }
  EraseDestroyed();
}

// Marks the object first, then notifies its children before its own components. Nothing is freed
// here, so the objects still exist while the callbacks run.
void Engine::NotifyDestroy(GameObject& object) {
  object.destroying_ = true;
  for (Transform* child : object.transform_->children()) NotifyDestroy(*child->gameObject());
  for (const auto& c : object.components_) {
    if (c->destroying_) continue;
    c->destroying_ = true;
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      RemoveFromLists(*c);
      sequences_.StopAll(*c);
      try {
        c->OnDisable();
      } catch (const std::exception& e) {
        log::EngineError("exception in OnDisable of " + object.path() + ": " + e.what());
      }
    }
    // Repeated because OnDisable may have started a new sequence.
    sequences_.StopAll(*c);
    invokes_.CancelAll(*c);
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) {
      try {
        c->OnDestroy();
      } catch (const std::exception& e) {
        log::EngineError("exception in OnDestroy of " + object.path() + ": " + e.what());
      }
    }
  }
}

void Engine::DestroyObjectNow(GameObject& object) {
  if (object.destroying_) return;
  NotifyDestroy(object);
  // Only the top of the subtree is detached; the objects stay in their scene's list until
  // EraseDestroyed.
  if (Transform* p = object.transform_->parent()) std::erase(p->children_, object.transform_);
  object.transform_->parent_ = nullptr;
  eraseNeeded_ = true;
}

void Engine::DestroyComponentNow(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  if (component.enabledNotified_) {
    component.enabledNotified_ = false;
    RemoveFromLists(component);
    component.OnDisable();
  }
  sequences_.StopAll(component);
  invokes_.CancelAll(component);
  if (component.awoken_) component.OnDestroy();
  auto& comps = component.gameObject_->components_;
  // Frees the component at once, unlike objects, so the reference must not be used after this.
  std::erase_if(comps, [&](const auto& p) { return p.get() == &component; });
}

void Engine::EraseDestroyed() {
  if (!eraseNeeded_) return;
  eraseNeeded_ = false;
  for (auto& s : scenes_) {
    // Destroying a subtree detached only its root; children go with it.
    std::erase_if(s->objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
  }
}

// ---- application events ----

void Engine::SetApplicationPaused(bool paused) {
  for (Scene* s : loadedScenes()) {
    std::vector<Ref<Component>> targets;
    for (const auto& o : s->objects())
      for (const auto& c : o->components())
        if (c->enabledNotified_) targets.emplace_back(c.get());
    // A callback may destroy a later target, so each Ref is tested just before its call.
    for (auto& t : targets)
      if (t) t->OnApplicationPause(paused);
  }
  // Comes after the callbacks, so preferences they set are flushed too.
  if (paused) Prefs::Flush();
}

void Engine::NotifyQuit() { Prefs::Flush(); }

std::size_t Engine::liveComponentCount() const {
  std::size_t n = 0;
  for (const auto& s : scenes_)
    for (const auto& o : s->objects()) n += o->components().size();
  return n;
}

void Destroy(Object* object, float delaySeconds) {
  Engine::Current().Destroy(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) Engine::Current().DontDestroyOnLoad(*object);
}

}  // namespace hc
