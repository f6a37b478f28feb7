#pragma once

#include <string>

namespace hc::analytics {

// One text parameter of an analytics event.
struct EventParameter {
  std::string name;
  std::string value;
};

}  // namespace hc::analytics
