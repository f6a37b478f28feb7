#pragma once

#include "engine/core/ray.h"
