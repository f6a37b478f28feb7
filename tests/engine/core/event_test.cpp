/*
 * Pins down what may happen to an Event while it is being raised: listeners added, removed or
 * cleared, the raise nested, or the event itself destroyed. The plain tests use lambdas that log
 * their calls. The fixture tests put an Event inside a component and add bindings, which name an
 * object, a component type and an operation registered under a string. Throughout, removals hold
 * at once while additions wait for the next raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace hc {
namespace {

// Raises are walked in place, so what listeners do to the event mid-raise must not disturb it.
TEST(Event, ListenersRemovedDuringARaiseAreNotCalledAndAddedOnesWaitForTheNext) {
  Event<> e;
  std::vector<std::string> calls;
  // Declared ahead of its listener because the first lambda captures it by reference and reads the
  // id that is filled in later.
  Event<>::ListenerId second = 0;
  e.AddListener([&] {
    calls.push_back("first");
    e.RemoveListener(second);
    e.AddListener([&] { calls.push_back("added"); });
  });
  second = e.AddListener([&] { calls.push_back("second"); });
  Event<>::ListenerId self = 0;
  self = e.AddListener([&] {
    calls.push_back("self-removing");
    e.RemoveListener(self);
  });

  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self-removing"}));
  // Left are the first listener and the one it added; the second and the self-removing one are
  // gone.
  EXPECT_EQ(e.listenerCount(), 2u);
  calls.clear();
  e.Invoke();
  // This raise adds another "added" listener, which has to wait in turn, so the word appears once.
  // Removing the id that is already gone changes nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ARaiseInsideARaiseSettlesOnlyWhenTheOuterOneEnds) {
  Event<int> e;
  std::vector<int> seen;
  Event<int>::ListenerId last = 0;
  e.AddListener([&](int depth) {
    seen.push_back(depth);
    // The outer raise logs 0 and starts the inner one, which logs 1 and removes the last listener.
    // Neither raise has reached that listener yet, so 11 and 10 are not logged.
    if (depth == 0) e.Invoke(1);
    if (depth == 1) e.RemoveListener(last);
  });
  last = e.AddListener([&](int depth) { seen.push_back(10 + depth); });

  e.Invoke(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(Event, RemovingAllListenersMidRaiseStopsTheRestAndDropsTheOnesAdded) {
  Event<> e;
  int later = 0;
  e.AddListener([&] {
    e.AddListener([&] { ++later; });
    // Clears the listener added a line earlier as well; the second Invoke below would call it if
    // it had survived.
    e.RemoveAllListeners();
  });
  e.AddListener([&] { ++later; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(e.listenerCount(), 0u);
}

TEST(Event, DestroyingTheEventDuringItsRaiseEndsTheRaise) {
  auto e = std::make_unique<Event<>>();
  int after = 0;
  // Destroys the event from inside its own raise, so Invoke must not touch its members once this
  // listener returns. The lambda itself uses nothing after the reset.
  e->AddListener([&] { e.reset(); });
  e->AddListener([&] { ++after; });
  e->Invoke();
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(after, 0);
}

// Counts copies of itself, so a test sees whether raising copies the listeners.
struct CopyCounter {
  int* copies;
  int* calls;
  CopyCounter(int* copies_, int* calls_) : copies(copies_), calls(calls_) {}
  CopyCounter(const CopyCounter& o) : copies(o.copies), calls(o.calls) { ++*copies; }
  // Moves are left uncounted, since storing a listener may move it freely.
  CopyCounter(CopyCounter&&) = default;
  void operator()() const { ++*calls; }
};

TEST(Event, RaisingDoesNotCopyListeners) {
  int copies = 0;
  int calls = 0;
  Event<> e;
  e.AddListener(CopyCounter(&copies, &calls));
  // Copies made while adding are allowed; those made by raising are what the test forbids.
  const int afterAdding = copies;
  for (int i = 0; i < 3; ++i) e.Invoke();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(copies, afterAdding);
}

class Owner : public Component {
 public:
  Event<float> changed;
  std::vector<float> received;
  void Receive(float v) { received.push_back(v); }
  void Remember(int v) { received.push_back(static_cast<float>(v)); }
};

class EventOnComponents : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the types are registered before the engine
  // and the component exist. The comma expression runs both registrations and ends in true, which
  // gives the field a value.
  bool registered = (RegisterCoreTypes(),
                     TypeBuilder<Owner>("EventTestOwner")
                         .Op("Receive", &Owner::Receive)
                         .Op("Remember", &Owner::Remember)
                         .Register(),
                     true);
  Engine engine;
  GameObject* go = GameObject::Create("owner");
  Owner* owner = go->AddComponent<Owner>();
};

TEST_F(EventOnComponents, BindingsReceiveTheValueUnlessTheyCarryTheirOwn) {
  // An empty value (monostate) lets the event's argument through, here 0.5; the next binding
  // carries 7, which replaces it.
  owner->changed.AddBinding({go, "EventTestOwner", "Receive", std::monostate{}});
  owner->changed.AddBinding({go, "EventTestOwner", "Remember", 7});
  owner->changed.Invoke(0.5f);
  EXPECT_EQ(owner->received, (std::vector<float>{0.5f, 7.0f}));
}

TEST_F(EventOnComponents, BindingsChangedDuringARaiseApplyToTheNextOne) {
  owner->changed.AddBinding({go, "EventTestOwner", "Receive", std::monostate{}});
  // The binding still receives 1.0 although the list is emptied during that raise; 2.0 no longer
  // reaches it.
  owner->changed.AddListener([&](float) { owner->changed.SetBindings({}); });
  owner->changed.Invoke(1.0f);
  EXPECT_TRUE(owner->changed.bindings().empty());
  owner->changed.Invoke(2.0f);
  EXPECT_EQ(owner->received, (std::vector<float>{1.0f}));
}

TEST_F(EventOnComponents, AListenerThatDestroysTheOwnerEndsTheRaise) {
  int after = 0;
  // Destroying the object takes the component and the event inside it along. After the raise the
  // test looks at its local counter alone, as owner then dangles.
  owner->changed.AddListener([&](float) { engine.DestroyImmediate(go); });
  owner->changed.AddListener([&](float) { ++after; });
  owner->changed.Invoke(1.0f);
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace hc
