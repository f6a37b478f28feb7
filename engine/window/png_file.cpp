/*
 * Encodes a frame as PNG in memory and only then hands the finished bytes to the atomic file
 * writer, so an encoder failure never touches the file.
 */
#include "engine/window/png_file.h"

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/file_io.h"

namespace hc {

namespace {
// stb may deliver one image in several pieces, so each goes on the end of the vector passed as
// context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Status WritePng(const FrameImage& image, const std::filesystem::path& path) {
  if (image.empty())
    return Status::Failure("screenshot " + path.string() + ": nothing has been drawn yet");
  std::vector<std::uint8_t> png;
  // Rows are packed at four bytes a pixel: a width of 1280 gives a stride of 5120.
  if (!stbi_write_png_to_func(Append, &png, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4))
    return Status::Failure("screenshot " + path.string() + ": the PNG encoder failed");
  return WriteFileAtomic(path, std::span<const std::uint8_t>(png));
}

}  // namespace hc
