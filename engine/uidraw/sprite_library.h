#pragma once

#include <optional>
#include <string>

namespace hc {

// Interface sprites are the PNG files in textures/sprites/ under the assets root, named by their
// file name without the extension ("rounded" is textures/sprites/rounded.png).
class SpriteLibrary {
 public:
  // The texture name the painter draws the sprite with ("sprites/rounded.png"); empty for a name
  // that is not a plain file name, which is logged once.
  static std::string TextureOf(const std::string& sprite);
  // Width over height of the sprite's picture, from its PNG header; nullopt when the file is
  // missing or not a PNG (logged once per file).
  static std::optional<float> AspectOf(const std::string& sprite);
};

}  // namespace hc
