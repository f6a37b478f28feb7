/*
 * Checks the objects an engine makes on demand, one per type, and owns until it ends. Get makes a
 * missing service, Find merely looks, and Install hands over a ready-made one. The small types
 * below log their destructors in a shared list, from which the tests read the teardown order.
 */
#include "engine/core/engine_services.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace hc {
namespace {

// Shared by the whole file, so tests that compare it clear it first.
std::vector<std::string> destroyed;

struct Counter {
  int value = 0;
};

// Records its destruction; the second kind looks the first up while it is made.
struct First {
  ~First() { destroyed.push_back("First"); }
};
struct Second {
  // The nested Get finishes making First while Second is still under construction, so First counts
  // as the older one.
  explicit Second(Engine& engine) : first(engine.services().Get<First>()) {}
  ~Second() { destroyed.push_back("Second"); }
  First& first;
};
struct Third {
  ~Third() { destroyed.push_back("Third"); }
};

// Made during the teardown of another service.
struct Late {
  ~Late() { destroyed.push_back("Late"); }
};
struct MakesLateOnItsWayOut {
  explicit MakesLateOnItsWayOut(Engine& engine) : engine(engine) {}
  ~MakesLateOnItsWayOut() {
    // Asks for a new service while the services are already being destroyed.
    engine.services().Get<Late>();
    destroyed.push_back("MakesLateOnItsWayOut");
  }
  Engine& engine;
};

class FrameCounter : public EngineSystem {
 public:
  void EndFrame() override { ++frames; }
  int frames = 0;
};

TEST(EngineServices, ASecondEngineStartsWithNoneOfTheFirstEnginesServices) {
  {
    Engine first;
    first.services().Get<Counter>().value = 7;
    EXPECT_EQ(first.services().Get<Counter>().value, 7);
  }
  Engine second;
  // Find must come before Get, which would create the Counter.
  EXPECT_EQ(second.services().Find<Counter>(), nullptr);
  EXPECT_EQ(second.services().Get<Counter>().value, 0);
}

TEST(EngineServices, AreDestroyedNewestFirstWithTheEngine) {
  destroyed.clear();
  {
    Engine engine;
    engine.services().Get<Third>();
    engine.services().Get<Second>();  // makes First on the way, before Second is complete
    EXPECT_EQ(engine.services().size(), 3u);
  }
  // Completion order was Third, First, Second; the teardown runs it backwards, so Second's
  // reference to First stays valid to the end.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Second", "First", "Third"}));
}

TEST(EngineServices, OneMadeDuringTeardownIsDestroyedToo) {
  // The Engine below is a temporary, so it is torn down at the end of its own statement.
  destroyed.clear();
  { Engine().services().Get<MakesLateOnItsWayOut>(); }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"MakesLateOnItsWayOut", "Late"}));
}

TEST(EngineServices, ASystemServiceRunsInTheFrameUntilItsEngineEnds) {
  Engine engine;
  // Get alone is enough for an EngineSystem to have its EndFrame called each frame; nothing else
  // registers it.
  FrameCounter& counter = engine.services().Get<FrameCounter>();
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  EXPECT_EQ(counter.frames, 2);
}

TEST(EngineServices, InstallingATypeTwiceIsRefused) {
  Engine engine;
  Counter& installed = engine.services().Install(std::make_unique<Counter>());
  // Get finds the installed object rather than making a second one.
  EXPECT_EQ(&engine.services().Get<Counter>(), &installed);
  EXPECT_THROW(engine.services().Install(std::make_unique<Counter>()), std::logic_error);
}

}  // namespace
}  // namespace hc
