/*
 * Exercises the logger's on/off switch and its routing between an installed sink and the standard
 * streams. The fixture's capture object collects what the sink receives, while gtest's stream
 * capture shows what reaches stdout and stderr. Engine errors are the special case: they pass the
 * switch and appear on stderr whether or not a sink is installed.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/log_capture.h"

namespace hc::log {
namespace {

class LogTest : public ::testing::Test {
 protected:
  // The switch outlives a test, so it is turned on again here even when an assertion ended the
  // test early.
  void TearDown() override { SetEnabled(true); }

  hc::testing::LogCapture capture;
};

using Lines = std::vector<std::pair<Level, std::string>>;

TEST_F(LogTest, SinkReceivesEachLineWithItsLevel) {
  Info("Data Saved");
  Error("analytics failed");
  EngineError("scene broken");
  EXPECT_EQ(capture.entries(), (Lines{{Level::Info, "Data Saved"},
                          {Level::Error, "analytics failed"},
                          {Level::EngineError, "scene broken"}}));
}

TEST_F(LogTest, SwitchedOffDropsGameLinesButKeepsEngineErrors) {
  SetEnabled(false);
  EXPECT_FALSE(Enabled());
  Info("Player Flying UP");
  Error("ignored error");
  EngineError("save failed");
  EXPECT_EQ(capture.entries(), (Lines{{Level::EngineError, "save failed"}}));

  SetEnabled(true);
  Info("back");
  EXPECT_EQ(capture.entries().back(), std::make_pair(Level::Info, std::string("back")));
}

TEST_F(LogTest, DefaultSinkWritesInfoToStdoutAndErrorsToStderr) {
  // An empty sink replaces the capture, which brings back the default output.
  SetSink({});
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Info("Load:");
  Error("bad");
  EngineError("worse");
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "Load:\n");
  EXPECT_EQ(err, "bad\nworse\n");
}

TEST_F(LogTest, EngineErrorsReachStderrEvenWithASinkInstalled) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Info("to the sink only");
  EngineError("visible");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "visible\n");
  // Two entries, because the engine error reaches the sink as well as stderr.
  EXPECT_EQ(capture.entries().size(), 2u);
}

}  // namespace
}  // namespace hc::log
