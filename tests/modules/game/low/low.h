#pragma once

// Reaches up into a module that depends on this one, and into a folder that is no module.
#include "game/high/high.h"
#include "game/stray/stray.h"
