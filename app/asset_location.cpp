/*
 * Finds the assets folder from the program's own location, which Linux exposes as the symlink
 * /proc/self/exe, with an environment variable taking precedence.
 */
#include "app/asset_location.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <cstdlib>
#include <system_error>

namespace hc::app {

Result<std::filesystem::path> RunningExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return Result<std::filesystem::path>::Failure(
        fmt::format("cannot tell where the executable is: /proc/self/exe: {}", error.message()));
  }
  return self;
}

Result<std::filesystem::path> FindAssets(const std::filesystem::path& executable) {
  // This path is returned without checking that it exists.
  if (const char* env = std::getenv("HEROCITY_ASSETS"); env && *env) return std::filesystem::path(env);
  std::filesystem::path beside = (executable.parent_path() / kAssetsBesideExecutable).lexically_normal();
  std::error_code error;
  // The error_code overload reports trouble without throwing, so an unreadable folder ends in the
  // failure below.
  if (std::filesystem::is_directory(beside, error)) return beside;
  return Result<std::filesystem::path>::Failure(fmt::format(
      "no assets at {} (beside the executable {}); set HEROCITY_ASSETS to the assets folder", beside, executable));
}

}  // namespace hc::app
