#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace hc::tween {

// A headless engine stepped frame by frame at a fixed real frame time.
class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n, float seconds = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }

  Engine engine;
};

}  // namespace hc::tween
