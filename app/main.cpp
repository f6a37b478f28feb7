#include <iostream>
#include <string>
#include <vector>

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
  return RunGame(options.Value(), GameSetup{HC_ASSETS_DIR, RegisterGameTypes}, std::cout, std::cerr);
}
