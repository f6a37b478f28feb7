#pragma once

#include <string>

namespace hc::rewards {

// One segment of the prize wheel: `amount` of `unit` ("Coins").
struct Prize {
  std::string unit;
  int amount = 0;
};

}  // namespace hc::rewards
