#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/status.h"

namespace hc {

// Pixels ready for a texture: 8-bit RGBA, rows from the bottom of the picture, so that uv
// (0, 0) is its bottom-left corner.
struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Where a texture named by a material or a sprite lives: textures/<name> under the assets root,
// with ".png" added when the name has no extension. Empty for a name that would leave the
// assets folder.
std::filesystem::path TextureAssetPath(const std::string& name);

// Reads a PNG, JPEG, BMP or TGA file.
Result<TextureImage> ReadTextureImage(const std::filesystem::path& path);

// Turns rows that run from the top of the picture into rows from the bottom, in place.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace hc
