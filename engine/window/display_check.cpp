/*
 * Decides from three environment variables whether a window can open, and gives advice when none
 * of them helps.
 */
#include "engine/window/display_check.h"

namespace hc {

std::string MissingDisplayReason(const std::function<const char*(const char*)>& lookup) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = lookup(name);
    // A variable that is set but empty counts as missing.
    if (value && *value) return {};
  }
  return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set, nor SDL_VIDEODRIVER); "
         "run under a virtual display with `xvfb-run -a`, draw off screen with "
         "SDL_VIDEODRIVER=offscreen, or use --headless";
}

}  // namespace hc
