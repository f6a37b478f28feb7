#pragma once

// A declared dependency: allowed.
#include "game/low/low.h"
