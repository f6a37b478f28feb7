#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

namespace hc::ads {

// One request the game made of the advertising service, with its parameters and what the
// service did about it.
struct AdRequest {
  std::chrono::system_clock::time_point time;
  // The request's name: "ShowBanner", "IsRewardedVideoReady", ...
  std::string operation;
  // An object: the request's arguments ("position", "type", "onClosed") and its outcome
  // ("shown", "ready").
  nlohmann::json parameters;
};

}  // namespace hc::ads
