#pragma once

#include <stdexcept>
#include <string>

namespace hc {

// A scene or template file that cannot be built: names the file, the place inside it
// ("objects[2].components[0].fields.speed") and what is wrong.
class SceneError : public std::runtime_error {
 public:
  SceneError(const std::string& file, const std::string& place, const std::string& what)
      : std::runtime_error(file + (place.empty() ? "" : " at " + place) + ": " + what) {}
};

}  // namespace hc
