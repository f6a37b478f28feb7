/*
 * Maps a texture name to a path under the assets root and decodes image files into bottom-up RGBA.
 * Failures to read or decode come back as a failed Result, not as an exception.
 */
#include "engine/gldraw/texture_image.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/file_io.h"
#include "engine/scene/assets.h"

namespace hc {

std::filesystem::path TextureAssetPath(const std::string& name) {
  std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return {};
  // Any ".." part is refused, even in "a/../b", which would stay inside the folder.
  for (const auto& part : relative)
    if (part == "..") return {};
  if (!relative.has_extension()) relative += ".png";
  return Assets::PathOf(("textures" / relative).string());
}

Result<TextureImage> ReadTextureImage(const std::filesystem::path& path) {
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return Result<TextureImage>::Failure(bytes.Error());
  int w = 0, h = 0, channels = 0;
  const auto& data = bytes.Value();
  // The final 4 makes stb_image expand each picture to RGBA; `channels` receives the file's own
  // count.
  stbi_uc* pixels =
      stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels, 4);
  if (!pixels)
    return Result<TextureImage>::Failure(path.string() + ": not a readable image (" +
                                         stbi_failure_reason() + ")");
  TextureImage image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  // stb_image delivers the top row first, so the copy is flipped.
  FlipRows(image.rgba, w, h);
  return image;
}

// The buffer must hold width * height * 4 bytes. With height 5, rows 0 and 4 swap, then 1 and 3,
// and row 2 stays.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
  const auto row = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(
        rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
        rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
        rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
}

}  // namespace hc
