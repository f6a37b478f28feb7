/*
 * Checks when components receive their callbacks and how long objects live. A Recorder writes each
 * callback into a shared journal under its object's name, and the tests compare the journal with
 * the expected sequence after creating, activating, destroying or running frames. Frames are given
 * as elapsed seconds, and fixed updates run once per 0.02 s accumulated, so the chosen frame
 * lengths decide how many of them appear. The later tests cover lookup by name, tag and type,
 * scene unloading and the pause notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace hc {
namespace {

// One journal for the whole file; the fixture empties it before each test.
std::vector<std::string> journal;

// Records every lifecycle callback under its object's name.
class Recorder : public Component {
 public:
  void Awake() override { journal.push_back(name() + ".Awake"); }
  void OnEnable() override { journal.push_back(name() + ".OnEnable"); }
  void Start() override { journal.push_back(name() + ".Start"); }
  void Update() override { journal.push_back(name() + ".Update"); }
  void FixedUpdate() override { journal.push_back(name() + ".FixedUpdate"); }
  void LateUpdate() override { journal.push_back(name() + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(name() + ".OnDestroy"); }
};

// Overrides nothing, so it stands for components that the frame loop can skip.
class Quiet : public Component {};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

TEST_F(Lifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  GameObject::Create("a")->AddComponent<Recorder>();
  // Both ran inside AddComponent, before any frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  engine.Frame(0.02f);
  // 0.02 s is exactly one fixed step. Start precedes even the FixedUpdate of the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  engine.Frame(1 / 60.0f);
  // Neither adding the component nor a frame wakes it while its object is inactive.
  EXPECT_TRUE(journal.empty());
  go->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(journal.size(), 4u);  // no second Awake
  EXPECT_EQ(journal[2], "a.OnDisable");
  EXPECT_EQ(journal[3], "a.OnEnable");
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledAndGetsNoUpdates) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  // Has to happen while the object is still inactive; on an active one, AddComponent would already
  // have called OnEnable.
  r->setEnabled(false);
  go->SetActive(true);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>();
  // Drops the callbacks from creation, so that what follows comes from the parent's deactivation
  // alone.
  journal.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stays set. Being active in the hierarchy also needs every ancestor to be
  // active.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Limits the spawning to one object, as Update runs again in the second frame.
      if (done) return;
      done = true;
      GameObject::Create("late")->AddComponent<Recorder>();
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  engine.Frame(1 / 60.0f);
  // The new object wakes at once, but gets neither Start nor LateUpdate in the frame that created
  // it.
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  journal.clear();
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(journal.front(), "late.Start");
}

TEST_F(Lifecycle, FrameOrderAcrossComponentsAndFixedSteps) {
  GameObject::Create("a")->AddComponent<Recorder>();
  GameObject::Create("b")->AddComponent<Recorder>();
  // Takes the one-time callbacks out of the way and uses up a whole fixed step, leaving no
  // remainder to add to the next frame.
  engine.Frame(0.02f);
  journal.clear();
  engine.Frame(0.04f);  // two fixed steps
  // Each fixed step visits all components before the next step begins, and the same holds for
  // Update and LateUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.FixedUpdate",
                                               "b.FixedUpdate", "a.Update", "b.Update",
                                               "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsWithoutPerFrameCallbacksAreNotIterated) {
  EXPECT_EQ(CallbackMaskOf<Quiet>(), 0);
  // The mask covers the three per-frame callbacks; Recorder's Awake, OnEnable and the rest do not
  // show in it.
  EXPECT_EQ(CallbackMaskOf<Recorder>(), kCallsUpdate | kCallsFixedUpdate | kCallsLateUpdate);
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesTestFalse) {
  GameObject* go = GameObject::Create("a");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(go->transform());
  auto* r = go->AddComponent<Recorder>();
  // A Ref turns false once its target is destroyed, whereas the raw pointers r and child would
  // dangle.
  Ref<Recorder> handle(r);
  Ref<GameObject> childHandle(child);
  // Gets Start over with. Its 1/60 s falls short of a fixed step, so the remainder carries into
  // the frame below.
  engine.Frame(1 / 60.0f);
  journal.clear();
  EXPECT_FALSE(engine.IsGoing(*child));
  Destroy(go);
  EXPECT_TRUE(handle);  // still there until the end of the frame
  // Going, with everything below it, so that a second remover leaves it alone.
  EXPECT_TRUE(engine.IsGoing(*go));
  EXPECT_TRUE(engine.IsGoing(*child));
  engine.Frame(1 / 60.0f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  // A doomed object still gets its full last frame before OnDisable and OnDestroy. The FixedUpdate
  // is there because two frames add up to 0.033 s, past the 0.02 s step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate",
                                               "a.OnDisable", "a.OnDestroy"}));
  // The child went with its parent although Destroy was not called on it.
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> h(go);
  Destroy(go, 1.0f);
  // 59 frames make about 0.983 s, short of the delay.
  for (int i = 0; i < 59; ++i) engine.Frame(1 / 60.0f);
  EXPECT_TRUE(h);
  engine.Frame(1 / 60.0f);
  // 60 frames add up to 1 s only within float rounding, so one more is run before the handle is
  // tested.
  engine.Frame(1 / 60.0f);
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  Destroy(r);
  engine.Frame(1 / 60.0f);
  // The pointer go is still good here, because only the component was destroyed.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesSceneUnload) {
  Scene* first = engine.activeScene();
  GameObject* keep = GameObject::Create("keep");
  GameObject* lose = GameObject::Create("lose");
  DontDestroyOnLoad(keep);
  Ref<GameObject> k(keep), l(lose);
  Scene& next = engine.CreateScene("next", 1);
  // The new scene becomes active before the old one is unloaded, so the engine keeps an active
  // scene throughout.
  engine.SetActiveScene(next);
  engine.UnloadScene(*first);
  EXPECT_TRUE(k);
  EXPECT_FALSE(l);
  // Not only alive but still found by name, even though the scene it was created in is gone.
  EXPECT_EQ(GameObject::Find("keep"), keep);
}

TEST_F(Lifecycle, FindByNameTagAndTypeSeeActiveObjectsOnly) {
  GameObject* a = GameObject::Create("Player");
  a->setTag("Player");
  GameObject* b = GameObject::Create("Hidden");
  b->setTag("Enemy");
  // Hidden has both a name and a tag, so its inactivity is the one thing that can keep the lookups
  // below from finding it.
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("Player"), a);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST_F(Lifecycle, GetComponentsInChildrenAndParentsIncludeSelf) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid");
  GameObject* leaf = GameObject::Create("leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  auto* atMid = mid->AddComponent<Recorder>();
  auto* atLeaf = leaf->AddComponent<Recorder>();
  // The search starts with the object itself, so mid yields its own component rather than the
  // leaf's, and leaf its own rather than mid's.
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), atMid);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), atLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  leaf->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  // Passing true includes components on inactive objects, which brings the leaf back.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // A slash in the name walks down the hierarchy from parent to child.
  EXPECT_EQ(GameObject::Find("root/mid"), mid);
}

TEST_F(Lifecycle, ApplicationPauseReachesEnabledComponents) {
  struct P : Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto* p = GameObject::Create("a")->AddComponent<P>();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  // Both notices arrive directly from the calls, in order and without a frame being run.
  EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hc
