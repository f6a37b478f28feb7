/*
 * Holds one asset root for the whole process, "assets" under the working directory until SetRoot
 * replaces it.
 */
#include "engine/scene/assets.h"

namespace hc {

namespace {
std::filesystem::path& RootSlot() {
  static std::filesystem::path root = "assets";
  return root;
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }
const std::filesystem::path& Assets::Root() { return RootSlot(); }
// An absolute argument replaces the root instead of extending it, as the path operator / defines.
std::filesystem::path Assets::PathOf(const std::string& relative) { return RootSlot() / relative; }

bool Assets::IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

}  // namespace hc
