#pragma once

#include <filesystem>

#include "engine/platform/status.h"
#include "engine/render/frame_image.h"

namespace hc {

// Writes the picture as a PNG file, whole or not at all (through a temporary file).
Status WritePng(const FrameImage& image, const std::filesystem::path& path);

}  // namespace hc
