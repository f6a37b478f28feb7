/*
 * Turns the arguments after the program name into options, looks for the assets from the running
 * executable, and hands both to RunGame, whose result is the exit code. Help is answered before
 * the asset search, so it prints even where no assets are found.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/asset_location.h"
#include "app/command_line.h"
#include "app/game_loop.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  using namespace hc::app;
  auto options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << "herocity: " << options.Error() << "; see herocity --help" << std::endl;
    return kExitUsage;
  }
  if (options.Value().help) {
    std::cout << Usage();
    return kExitSuccess;
  }
  auto executable = RunningExecutable();
  auto assets = executable ? FindAssets(executable.Value()) : hc::Result<std::filesystem::path>::Failure(executable.Error());
  if (!assets) {
    std::cerr << "herocity: " << assets.Error() << std::endl;
    return kExitFailure;
  }
  return RunGame(options.Value(), GameSetup{assets.Value(), RegisterGameTypes}, std::cout, std::cerr);
}
