// The real executable in window mode on SDL's off-screen driver (a real OpenGL context and no
// display), driven by the scripts in tests/app/scripts/; the screenshots it takes are looked at
// here.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "tests/app/run_herocity.h"

namespace hc::app {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  // (x, y) from the top-left, as the picture is stored.
  glm::ivec3 At(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

// The share of pixels that differ from `b`'s (or, without `b`, from the first pixel: how far
// the picture is from a blank frame of one colour) by more than a few steps.
double Changed(const Picture& a, const Picture* b = nullptr) {
  std::size_t changed = 0;
  const glm::ivec3 blank = a.At(0, 0);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      glm::ivec3 other = b ? b->At(x, y) : blank;
      glm::ivec3 d = glm::abs(a.At(x, y) - other);
      changed += d.x + d.y + d.z > 12;
    }
  return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 24) {
  glm::ivec3 d = glm::abs(a - b);
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

class WindowScreens : public ::testing::Test {
 protected:
  WindowScreens() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    data = fs::temp_directory_path() /
           ("hc-window-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(data);
    fs::create_directories(data);
    // Never a visible window, whatever desktop the tests run on; no sound card needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  ~WindowScreens() override {
    if (!HasFailure()) fs::remove_all(data);
  }

  // Runs herocity in window mode with the script; returns its exit code and keeps what it said.
  int Play(const std::string& script, const std::vector<std::string>& options = {}) {
    return RunHerocity(data, script, options, output);
  }

  Picture Shot(const std::string& name, glm::ivec2 size = {1280, 720}) {
    Picture p;
    const fs::path file = data / "shots" / name;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!pixels) {
      ADD_FAILURE() << file << " is not a readable picture";
      return p;
    }
    p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(pixels);
    EXPECT_EQ(p.width, size.x) << name;
    EXPECT_EQ(p.height, size.y) << name;
    return p;
  }

  // Each screen is more than a blank frame and differs from the one before it.
  std::vector<Picture> ExpectScreens(const std::vector<std::string>& names) {
    std::vector<Picture> shots;
    for (const auto& name : names) {
      shots.push_back(Shot(name));
      if (shots.back().rgba.empty()) return {};
      EXPECT_GT(Changed(shots.back()), 0.05) << name << " is (nearly) blank";
      if (shots.size() > 1) {
        EXPECT_GT(Changed(shots.back(), &shots[shots.size() - 2]), 0.005)
            << name << " hardly differs from " << names[shots.size() - 2];
      }
    }
    return shots;
  }

  fs::path data;
  std::string output;
};

TEST_F(WindowScreens, TheFrontEndIsClickedThroughAndEveryScreenIsDrawn) {
  ASSERT_EQ(Play("window_frontend.json"), 0) << output;
  auto shots =
      ExpectScreens({"1_splash.png", "2_menu.png", "3_levels.png", "4_loading.png", "5_city.png"});
  ASSERT_EQ(shots.size(), 5u);
  // The menu's first button is its blue, the splash's bar its gold.
  EXPECT_TRUE(Near(shots[1].At(300, 220), {37, 96, 197})) << "City missions button";
  EXPECT_GT(shots[0].At(300, 580).x, 200) << "the loading bar's fill";
}

// The script checks that the countdown, the pause button and the balance keep clear of the
// banner and that the pause and settings panels stay on the screen; here each screen is drawn.
TEST_F(WindowScreens, TheMissionHudKeepsClearOfTheBannerFrom800x600To1920x1080) {
  for (glm::ivec2 size : {glm::ivec2{800, 600}, glm::ivec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    ASSERT_EQ(Play("window_hud.json", {"--width", std::to_string(size.x), "--height", std::to_string(size.y)}), 0)
        << output;
    const Picture hud = Shot("1_hud.png", size);
    const Picture pause = Shot("2_pause.png", size);
    const Picture settings = Shot("3_settings.png", size);
    ASSERT_FALSE(hud.rgba.empty() || pause.rgba.empty() || settings.rgba.empty());
    EXPECT_GT(Changed(pause, &hud), 0.05) << "the pause panel shows";
    EXPECT_GT(Changed(settings, &pause), 0.05) << "the settings panel shows";
  }
}

// At a text size of 150 % the labels grow, but nothing is drawn outside the panels: the screen
// around them stays as it was at 100 %.
TEST_F(WindowScreens, LargerTextStaysInsideItsPanels) {
  ASSERT_EQ(Play("window_text_size.json"), 0) << output;
  const std::vector<std::string> names = {"1_pause_100.png", "2_settings_100.png", "3_settings_150.png",
                                          "4_pause_150.png"};
  std::vector<Picture> shots;
  for (const auto& name : names) shots.push_back(Shot(name));
  for (const auto& s : shots) ASSERT_FALSE(s.rgba.empty());
  // Panels at 1280x720: the pause panel 520x580 and the settings panel 1080x640 (25 lower).
  struct Panel {
    int before, after;
    glm::ivec4 box;  // left, top, right, bottom in picture rows from the top
  };
  for (const Panel& p : {Panel{0, 3, {380, 70, 900, 650}}, Panel{1, 2, {100, 65, 1180, 705}}}) {
    EXPECT_GT(Changed(shots[p.after], &shots[p.before]), 0.002) << names[p.after] << ": the text grew";
    int outside = 0, differing = 0;
    for (int y = 0; y < 720; y += 2)
      for (int x = 0; x < 1280; x += 2) {
        if (x >= p.box.x - 2 && x < p.box.z + 2 && y >= p.box.y - 2 && y < p.box.w + 2) continue;
        // The hero's power buttons, bottom right: their labels grow inside them.
        if (x >= 960 && y >= 540) continue;
        ++outside;
        differing += !Near(shots[p.after].At(x, y), shots[p.before].At(x, y), 12);
      }
    EXPECT_LT(differing, outside / 200) << names[p.after] << ": drawn outside its panel";
  }
}

TEST_F(WindowScreens, ThePhysicsCarSceneIsReachedFromTheMenuAndDrawn) {
  ASSERT_EQ(Play("window_physics_car.json"), 0) << output;
  auto shots = ExpectScreens(
      {"1_menu.png", "2_levels.png", "3_car.png", "4_walked.png", "5_frame_time.png"});
  ASSERT_EQ(shots.size(), 5u);
  // The frame-time overlay sits in the top-left corner.
  EXPECT_FALSE(Near(shots[4].At(30, 30), shots[3].At(30, 30), 4)) << "the overlay's panel";
}

TEST_F(WindowScreens, ARewardedVideoCoversTheMenuUntilItsCloseButtonIsClicked) {
  ASSERT_EQ(Play("window_rewarded_ad.json"), 0) << output;
  auto shots = ExpectScreens(
      {"1_menu.png", "2_rewarded_video.png", "3_reward_earned.png", "4_unlocked.png"});
  ASSERT_EQ(shots.size(), 4u);
  const glm::ivec3 cityButton = shots[0].At(300, 220);
  EXPECT_FALSE(Near(shots[1].At(300, 220), cityButton)) << "covered by the ad";
  EXPECT_FALSE(Near(shots[2].At(300, 220), cityButton)) << "a click on the ad itself leaves it up";
  EXPECT_TRUE(Near(shots[3].At(300, 220), cityButton)) << "closed by its close button";
  EXPECT_FALSE(Near(shots[3].At(300, 310), shots[0].At(300, 310))) << "the cargo lock is gone";
}

TEST_F(WindowScreens, TheHeroRunsTowardsTheCameraInTheFirstMission) {
  ASSERT_EQ(Play("window_hero_running.json"), 0) << output;
  // Both frames are drawn, and a sixth of a second apart his limbs have moved.
  auto shots = ExpectScreens({"1_running.png", "2_running_later.png"});
  ASSERT_EQ(shots.size(), 2u);
}

TEST_F(WindowScreens, TheCastStandsSideBySide) {
  ASSERT_EQ(Play("window_cast.json"), 0) << output;
  auto shots = ExpectScreens({"1_cast.png"});
  ASSERT_EQ(shots.size(), 1u);
  // The first hero's saturated suit blue, somewhere on his chest.
  int blue = 0;
  for (int y = 250; y < 400; ++y)
    for (int x = 1040; x < 1180; ++x) blue += Near(shots[0].At(x, y), {20, 60, 230}, 60);
  EXPECT_GT(blue, 200) << "the blue-suited hero stands on the right";
}

TEST_F(WindowScreens, TheCastTakesItsPosesOnDemand) {
  ASSERT_EQ(Play("window_poses.json"), 0) << output;
  auto shots = ExpectScreens({"1_poses.png"});
  ASSERT_EQ(shots.size(), 1u);
  // Flying at the camera, the blue-suited hero no longer stands where he stood.
  int blue = 0;
  for (int y = 330; y < 390; ++y)
    for (int x = 1080; x < 1160; ++x) blue += Near(shots[0].At(x, y), {20, 60, 230}, 60);
  EXPECT_LT(blue, 200) << "the hero's legs are still where he stood (about 1700 pixels)";
}

TEST_F(WindowScreens, FreeRoamShowsTheCityFromTheStreetAndTheSkylineFromARooftop) {
  ASSERT_EQ(Play("window_free_roam.json"), 0) << output;
  auto shots = ExpectScreens({"1_street.png", "2_skyline.png"});
  ASSERT_EQ(shots.size(), 2u);
  // The sky is graded and clouded, but blue wherever the eye looks up into it.
  const auto sky = [](glm::ivec3 c) { return c.z > 170 && c.z > c.x + 30 && c.z >= c.y; };
  EXPECT_TRUE(sky(shots[0].At(600, 10))) << "sky between the towers up the street";
  EXPECT_TRUE(sky(shots[1].At(20, 20))) << "sky over the skyline";
  // Buildings fill the lower half: far from one flat colour.
  EXPECT_GT(Changed(shots[0]), 0.5);
  EXPECT_GT(Changed(shots[1]), 0.5);
}

TEST_F(WindowScreens, TheLaserIsDrawnFromTheHeroToWhatItHits) {
  ASSERT_EQ(Play("window_powers.json"), 0) << output;
  const std::vector<Picture> shots{Shot("1_before.png"), Shot("2_laser.png")};
  ASSERT_FALSE(shots[0].rgba.empty() || shots[1].rgba.empty());
  EXPECT_GT(Changed(shots[0]), 0.5) << "the street is drawn";
  // The beam's red glow, between the hero's head and the dummy, only while it fires (the
  // dummy's own red is there in both).
  const auto beam = [](glm::ivec3 c) { return c.x > c.y + 60 && c.x > c.z + 60; };
  int before = 0, during = 0;
  for (int y = 250; y < 340; ++y)
    for (int x = 560; x < 640; ++x) {
      before += beam(shots[0].At(x, y));
      during += beam(shots[1].At(x, y));
    }
  EXPECT_GT(during, before + 60) << "a beam's worth of red pixels appears";
}

TEST_F(WindowScreens, TheShopShowsAHeroOnHisStageAndTheHatsTab) {
  ASSERT_EQ(Play("window_shop.json"), 0) << output;
  auto shots = ExpectScreens({"1_shop.png", "2_hats.png"});
  ASSERT_EQ(shots.size(), 2u);
  auto count = [](const Picture& p, int x0, int y0, int x1, int y1, glm::ivec3 colour, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Near(p.At(x, y), colour, tolerance);
    return n;
  };
  // The third hero's purple suit on the stage in the middle.
  EXPECT_GT(count(shots[0], 560, 200, 720, 520, {128, 31, 184}, 60), 300) << "the hero on show";
  // The coin beside the balance, top right.
  EXPECT_GT(count(shots[0], 920, 20, 965, 65, {232, 185, 30}, 60), 200) << "the coin";
  // The crown's gold on the hats tab, where the glasses tab showed the visor's magenta.
  const glm::ivec3 gold{220, 165, 10};
  EXPECT_LT(count(shots[0], 1130, 360, 1220, 440, gold, 70), 50) << "no crown among the glasses";
  EXPECT_GT(count(shots[1], 1130, 360, 1220, 440, gold, 70), 300) << "the crown's thumbnail";
}

}  // namespace
}  // namespace hc::app
