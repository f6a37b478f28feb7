#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Windows in these tests open on SDL's off-screen driver (a real OpenGL context, no display),
// whatever desktop the tests run on; an explicit SDL_VIDEODRIVER still wins.
class OffscreenVideo : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

[[maybe_unused]] const auto* const kOffscreen =
    ::testing::AddGlobalTestEnvironment(new OffscreenVideo);

}  // namespace
