#pragma once

#include <SDL.h>

#include "engine/input/key_code.h"

namespace hc {

// The engine's key for an SDL key symbol (the layout's meaning of the key, so "Z" is where the
// layout puts it); KeyCode::None for keys the engine does not report.
KeyCode KeyFromSdl(SDL_Keycode key);

// The engine's mouse button (0 left, 1 right, 2 middle) for an SDL button; -1 for others.
int MouseButtonFromSdl(Uint8 button);

}  // namespace hc
