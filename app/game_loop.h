#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

#include "app/command_line.h"

namespace hc::app {

enum ExitCode : int {
  kExitSuccess = 0,
  kExitFailure = 1,  // a failed expectation, or the game could not start
  kExitUsage = 2,    // a bad command line or a malformed script
};

// What the executable brings to the loop.
struct GameSetup {
  std::filesystem::path assetsDir;  // the asset root (see FindAssets)
  std::function<void()> registerGameTypes;
};

// Runs the game as the command line asks: sets the asset root and loads the build list, opens
// the data folder (failing if another game holds it), removes temporaries an interrupted save
// left there, opens its prefs.sqlite, creates the engine with its modules, opens the window
// (unless headless), loads the first scene (--scene, else the script's, else build position 0),
// then runs frames until quit is requested (Ctrl-C or closing the window included), the frame
// limit is reached or the script ends. Headless frames last 1/fps real seconds, paced to the wall
// clock without a script or a frame limit; window frames come at the display's rate, each as
// long as the real time since the last one, or exactly one display frame under a script or a
// frame limit. Messages go to `out` and `err`; returns the exit code.
int RunGame(const CommandLine& options, const GameSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace hc::app
