#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hc {

// The build list (build.json): every scene the game can open, by build position.
//   {"scenes": ["0_Splash", "5_MainScene", ...]}
class BuildList {
 public:
  // Reads build.json under the asset root; an unreadable list leaves the previous one.
  static bool Load(std::string* error = nullptr);
  static void Set(std::vector<std::string> scenes);
  static const std::vector<std::string>& Scenes();
  static std::optional<int> IndexOf(const std::string& name);
  static std::optional<std::string> NameAt(int index);
};

}  // namespace hc
