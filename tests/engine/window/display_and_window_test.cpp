#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/window/display_check.h"
#include "engine/core/engine.h"
#include "engine/window/window.h"

namespace hc {
namespace {

TEST(DisplayCheckTest, AWindowNeedsADisplayOrAChosenVideoDriver) {
  struct Case {
    std::map<std::string, std::string> env;
    bool canOpen;
  } cases[] = {
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"SDL_VIDEODRIVER", "offscreen"}}, true},
      {{{"DISPLAY", ""}}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    std::string why = MissingDisplayReason([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(why.empty(), c.canOpen) << why;
    if (!c.canOpen) {
      EXPECT_NE(why.find("xvfb-run -a"), std::string::npos) << why;
      EXPECT_NE(why.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << why;
    }
  }
}

// Clears the display variables while it lives.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    for (const auto& [name, value] : saved_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
  }

 private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(WindowTest, OpeningWithoutADisplayFailsAndSaysWhatToDo) {
  NoDisplay none;
  auto window = Window::Open({});
  ASSERT_FALSE(window);
  EXPECT_NE(window.Error().find("window: there is no display"), std::string::npos)
      << window.Error();
  EXPECT_NE(window.Error().find("xvfb-run -a"), std::string::npos);
}

TEST(WindowTest, OpensAResizableWindowWithACoreContextOffScreen) {
  Engine engine;
  auto window = Window::Open({.width = 320, .height = 240, .title = "Test"});
  ASSERT_TRUE(window) << window.Error();
  Window& w = *window.Value();
  EXPECT_EQ(w.size(), glm::ivec2(320, 240));
  EXPECT_EQ(w.drawableSize(), glm::ivec2(320, 240));
  EXPECT_GT(w.refreshRate(), 0);
  EXPECT_TRUE(SDL_GetWindowFlags(w.sdlWindow()) & SDL_WINDOW_RESIZABLE);
  int major = 0, minor = 0, profile = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_GE(major * 10 + minor, 33);
  EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
  EXPECT_FALSE(Window::Open({.width = 0, .height = 240}));
}

}  // namespace
}  // namespace hc
