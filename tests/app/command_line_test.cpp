/*
 * Checks how a list of arguments becomes a settings value or an error text. The tests cover the
 * defaults, both ways of attaching a value to an option, repeated options, and refusals with their
 * messages. Arguments are passed without a program name, so the first element is already an
 * option.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace hc::app {
namespace {

TEST(CommandLine, DefaultsWithoutArguments) {
  auto parsed = ParseCommandLine({});
  ASSERT_TRUE(parsed) << parsed.Error();
  const CommandLine& c = parsed.Value();
  EXPECT_FALSE(c.headless);
  EXPECT_EQ(c.fps, 60);
  EXPECT_EQ(c.width, 1280);
  EXPECT_EQ(c.height, 720);
  EXPECT_FALSE(c.seed);
  EXPECT_FALSE(c.frames);
  EXPECT_TRUE(c.scene.empty());
  EXPECT_TRUE(c.dataDir.empty());
}

// Mixes "--name value" with "--name=value", since both forms must be accepted in one command line.
TEST(CommandLine, ReadsEveryOption) {
  auto parsed = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--seed", "18446744073709551615",
                                  "--scene=5_MainScene", "--fps", "30", "--script", "s.json", "--width",
                                  "800", "--height=600", "--fullscreen", "--frames", "0", "--help"});
  ASSERT_TRUE(parsed) << parsed.Error();
  const CommandLine& c = parsed.Value();
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.dataDir, "/tmp/d");
  // The largest 64-bit unsigned value, 2^64 - 1, which a signed or floating-point parse would not
  // keep intact.
  EXPECT_EQ(c.seed, 18446744073709551615ull);
  EXPECT_EQ(c.scene, "5_MainScene");
  EXPECT_EQ(c.fps, 30);
  EXPECT_EQ(c.script, "s.json");
  EXPECT_EQ(c.width, 800);
  EXPECT_EQ(c.height, 600);
  EXPECT_TRUE(c.fullscreen);
  EXPECT_EQ(c.frames, 0);
  EXPECT_TRUE(c.help);
}

// The two values use different forms, so the later one must win whichever way it is written.
TEST(CommandLine, LastRepeatedOptionWins) {
  auto parsed = ParseCommandLine({"--fps", "30", "--fps=90"});
  ASSERT_TRUE(parsed) << parsed.Error();
  EXPECT_EQ(parsed.Value().fps, 90);
}

// Numbers are tried just outside their limits: 0 and 1001 for a range of 1 to 1000, and 2^64 for
// the seed. Expected texts may be fragments of the whole message.
TEST(CommandLine, RefusesBadArgumentsNamingThem) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--window"}, "unknown option \"--window\""},
      {{"-h"}, "unknown option \"-h\""},
      {{"level1"}, "unexpected argument \"level1\""},
      {{"--fps"}, "--fps needs a value"},
      {{"--fps", "0"}, "--fps: \"0\" is not a whole number from 1 to 1000"},
      {{"--fps", "60.5"}, "--fps: \"60.5\" is not a whole number"},
      {{"--fps", "1001"}, "--fps: \"1001\" is not"},
      {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed: \"18446744073709551616\""},
      {{"--frames", "-3"}, "--frames: \"-3\" is not"},
      {{"--width", "wide"}, "--width: \"wide\" is not"},
      {{"--height", ""}, "--height: \"\" is not"},
      {{"--scene="}, "--scene: \"\" is not a non-empty value"},
      {{"--data-dir", ""}, "--data-dir: \"\" is not a non-empty value"},
      {{"--headless=yes"}, "--headless takes no value (got \"yes\")"},
  };
  for (const auto& c : cases) {
    auto parsed = ParseCommandLine(c.args);
    // Stops before Error() is read from a result that succeeded.
    ASSERT_FALSE(parsed) << c.args[0];
    EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
  }
}

}  // namespace
}  // namespace hc::app
