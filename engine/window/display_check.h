#pragma once

#include <cstdlib>
#include <functional>
#include <string>

namespace hc {

// Why no window can open here, or empty when one can: some display (DISPLAY, WAYLAND_DISPLAY)
// or an explicit SDL video driver (SDL_VIDEODRIVER) must be set. `lookup` reads the
// environment (std::getenv by default).
std::string MissingDisplayReason(const std::function<const char*(const char*)>& lookup =
                                     [](const char* name) {
                                       return static_cast<const char*>(std::getenv(name));
                                     });

}  // namespace hc
