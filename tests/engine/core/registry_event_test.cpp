/*
 * Exercises the registry that maps type names to fields and operations, together with what is
 * built on it: direct calls by name, JSON field access, delayed calls, event bindings and a global
 * event. RegisterTarget describes one component to the registry, and the Reflection fixture then
 * creates an engine and an object carrying that component, so the effect of a by-name call can be
 * read back from plain fields. Registration has to come before a lookup by name. The last test
 * leaves the fixture aside and lets two classes compete for one name.
 */
#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/global_event_listener.h"
#include "engine/core/type_registry.h"

namespace hc {
namespace {

enum class Mode { Off = 0, On = 1 };
// Gives the declared values and their names. SetMode's argument is checked against this list, so 1
// arrives as Mode::On while 77 is refused with a message listing "Off (0), On (1)".
constexpr auto MembersOf(Mode) {
  return std::to_array<EnumMember<Mode>>({{Mode::Off, "Off"}, {Mode::On, "On"}});
}

class Target : public Component {
 public:
  Mode mode = Mode::Off;
  static int staticCounter;
  // Calls that reach any Target, even one destroyed since.
  static int sharedBumps;
  int count = 0;
  float speed = 1.5f;
  std::string label;
  Ref<GameObject> other;
  std::vector<int> stars;
  void Bump() { ++count; }
  void BumpShared() { ++sharedBumps; }
  void Add(int n) { count += n; }
  void SetSpeed(float s) { speed = s; }
  void SetLabel(std::string s) { label = s; }
  void Point(GameObject* go) { other = go; }
  void SetMode(Mode m) { mode = m; }
  void DisableAfterTime() { gameObject()->SetActive(false); }
};
int Target::staticCounter = 0;
int Target::sharedBumps = 0;

// Runs anew for each Reflection test, so one process may register the same class under the same
// name many times; a repeat for the same class is accepted and keeps the first entry. mode has no
// Field entry, so by name it changes only through the SetMode operation.
void RegisterTarget() {
  RegisterCoreTypes();
  TypeBuilder<Target>("Target")
      .Field("count", &Target::count)
      .Field("speed", &Target::speed)
      .Field("label", &Target::label)
      .Field("other", &Target::other)
      .Field("stars", &Target::stars)
      .StaticField("staticCounter", &Target::staticCounter)
      .Op("Bump", &Target::Bump)
      .Op("BumpShared", &Target::BumpShared)
      .Op("Add", &Target::Add)
      .Op("SetSpeed", &Target::SetSpeed)
      .Op("SetLabel", &Target::SetLabel)
      .Op("Point", &Target::Point)
      .Op("SetMode", &Target::SetMode)
      .Op("DisableAfterTime", &Target::DisableAfterTime)
      .Register();
}

class Reflection : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so the comma expression registers the types
  // before the engine, the object and the component are made. The bool exists only to run that
  // call first.
  bool registered = (RegisterTarget(), true);
  Engine engine;
  GameObject* go = GameObject::Create("obj");
  Target* t = go->AddComponent<Target>();
};

TEST_F(Reflection, OperationsTakeEachArgumentKind) {
  CallOperation(*t, "Bump", std::monostate{});
  CallOperation(*t, "Add", 4);
  CallOperation(*t, "SetSpeed", 2);  // ints widen to float
  CallOperation(*t, "SetLabel", std::string("hi"));
  CallOperation(*t, "Point", Ref<GameObject>(go));
  // Bump adds 1 and Add adds 4, so 5 shows that both calls arrived.
  EXPECT_EQ(t->count, 5);
  EXPECT_FLOAT_EQ(t->speed, 2.0f);
  EXPECT_EQ(t->label, "hi");
  EXPECT_EQ(t->other.get(), go);
  EXPECT_THROW(CallOperation(*t, "Missing", std::monostate{}), std::runtime_error);
  EXPECT_THROW(CallOperation(*t, "SetLabel", 3), std::runtime_error);
  CallOperation(*t, "SetMode", 1);
  EXPECT_EQ(t->mode, Mode::On);
  try {
    // The check comes before the call: the exception leaves mode at the value set by the previous
    // SetMode.
    CallOperation(*t, "SetMode", 77);
    ADD_FAILURE() << "an undeclared value reached the operation";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Target.SetMode: argument 77 is not one of Off (0), On (1)");
  }
  EXPECT_EQ(t->mode, Mode::On);
}

TEST_F(Reflection, FieldsReadAndWriteAsJson) {
  const TypeInfo* type = Registry::Get().Find("Target");
  ASSERT_NE(type, nullptr);
  // Turns object paths into objects for reference fields. Paths other than "obj" give null, which
  // the write to "other" below reports as a FieldError.
  FieldContext ctx{[&](const std::string& p) { return p == "obj" ? go : nullptr; }};
  type->FindField("stars")->set(t, Json::array({1, 2, 3}), ctx);
  type->FindField("other")->set(t, "obj", ctx);
  // A static field belongs to no instance, so null is passed in place of the component.
  type->FindField("staticCounter")->set(nullptr, 7, ctx);
  EXPECT_EQ(t->stars, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(type->FindField("other")->get(t), "obj");
  EXPECT_EQ(Target::staticCounter, 7);
  EXPECT_THROW(type->FindField("count")->set(t, "seven", ctx), FieldError);
  EXPECT_THROW(type->FindField("other")->set(t, "nowhere", ctx), FieldError);
}

TEST_F(Reflection, DelayedCallsByNameRunInGameTimeAndEndWithTheComponent) {
  t->Invoke("Bump", 0.5f);
  // 25 frames are about 0.417 s, short of the 0.5 s delay; the 10 frames further down bring the
  // total to about 0.583 s, past it.
  for (int i = 0; i < 25; ++i) engine.Frame(1 / 60.0f);
  EXPECT_EQ(t->count, 0);
  EXPECT_TRUE(t->IsInvoking("Bump"));
  for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.0f);
  EXPECT_EQ(t->count, 1);
  EXPECT_FALSE(t->IsInvoking("Bump"));
  // The counter is static so that it can still be read once the component is gone, and it is reset
  // because its value outlives a test. The 20 frames after Destroy last about 0.333 s, well beyond
  // the 0.1 s delay, so a surviving call would have shown up.
  Target::sharedBumps = 0;
  t->Invoke("BumpShared", 0.1f);
  Ref<Target> destroyed(t);
  Destroy(go);
  for (int i = 0; i < 20; ++i) engine.Frame(1 / 60.0f);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(Target::sharedBumps, 0) << "the pending call ended with its component";
}

TEST_F(Reflection, EventRunsBindingsThenListenersAndRemoveAllKeepsBindings) {
  Event<> e;
  e.AddBinding({go, "Target", "Add", 10});
  int calls = 0;
  e.AddListener([&] { ++calls; });
  e.Invoke();
  EXPECT_EQ(t->count, 10);
  EXPECT_EQ(calls, 1);
  // Drops the lambda but not the binding, so the second Invoke adds another 10 to count and leaves
  // calls at 1.
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(t->count, 20);
  EXPECT_EQ(calls, 1);
}

TEST_F(Reflection, EventBindingsFromJsonAreCheckedAgainstTheRegistry) {
  FieldContext ctx{[&](const std::string& p) { return p == "obj" ? go : nullptr; }};
  Event<> e;
  FieldCodec<Event<>>::Read(Json::parse(R"([{"target": "obj", "type": "Target", "op": "Add", "arg": 3}])"), e, ctx);
  e.Invoke();
  EXPECT_EQ(t->count, 3);
  // An unknown operation or type is refused while the JSON is being read, without waiting for an
  // Invoke.
  EXPECT_THROW(FieldCodec<Event<>>::Read(Json::parse(R"([{"target": "obj", "type": "Target", "op": "Nope"}])"), e, ctx),
               FieldError);
  EXPECT_THROW(FieldCodec<Event<>>::Read(Json::parse(R"([{"target": "obj", "type": "Ghost", "op": "Add"}])"), e, ctx),
               FieldError);
}

TEST_F(Reflection, BindingsCanSwitchAnyObjectThroughItsTransform) {
  Event<> e;
  e.AddBinding({go, "Transform", "SetActive", false});
  e.Invoke();
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(Reflection, GlobalEventReachesEnabledListenersOnly) {
  GlobalEvent* ge = GlobalEvent::Get("eventSuccess-test");
  auto* l = go->AddComponent<GlobalEventListener>();
  // The listener stays disabled until its event and response are filled in, so enabling it
  // subscribes with both in place. Disabling it again takes it off the event, which is why the
  // subscriber count ends at 0.
  l->setEnabled(false);
  l->event = ge;
  l->response.AddBinding({go, "Target", "Bump", std::monostate{}});
  l->setEnabled(true);
  ge->Raise();
  EXPECT_EQ(t->count, 1);
  l->setEnabled(false);
  ge->Raise();
  EXPECT_EQ(t->count, 1);
  EXPECT_EQ(ge->subscriberCount(), 0u);
}

class Lamp : public Component {
 public:
  float brightness = 1;
};
class Torch : public Component {};

// Lamp holds the name first. Registering Lamp again without fields keeps the earlier entry,
// brightness included, and the refused Torch leaves no entry behind, not even one found by its C++
// type.
TEST(Registry, OneNameForTwoClassesIsAnErrorAndTheFirstStays) {
  TypeBuilder<Lamp>("Light").Field("brightness", &Lamp::brightness).Register();
  EXPECT_NO_THROW(TypeBuilder<Lamp>("Light").Register());  // the same class again: kept as it was
  try {
    TypeBuilder<Torch>("Light").Register();
    ADD_FAILURE() << "a second class took the name";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "type name \"Light\" is registered for two different classes");
  }
  const TypeInfo* light = Registry::Get().Find("Light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->cppType, std::type_index(typeid(Lamp)));
  EXPECT_NE(light->FindField("brightness"), nullptr);
  EXPECT_EQ(Registry::Get().Find(typeid(Torch)), nullptr);
}

}  // namespace
}  // namespace hc
