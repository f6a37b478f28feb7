#include "engine/window/png_file.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

namespace hc {
namespace {

TEST(PngFileTest, WritesThePixelsRowsFromTheTop) {
  FrameImage image{3, 2, {}};
  for (int i = 0; i < 6; ++i)
    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(i * 40), 7, 200, 255});
  auto path = std::filesystem::temp_directory_path() / "hc-png-test.png";
  Status written = WritePng(image, path);
  ASSERT_TRUE(written) << written.Message();
  int w = 0, h = 0, channels = 0;
  stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(read, read + 24), image.rgba);
  stbi_image_free(read);
  std::filesystem::remove(path);
}

TEST(PngFileTest, NothingToWriteOrNowhereToWriteItAreReported) {
  Status empty = WritePng({}, "/tmp/never.png");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.Message(), "screenshot /tmp/never.png: nothing has been drawn yet");
  Status nowhere = WritePng({1, 1, {0, 0, 0, 255}}, "/nonexistent-folder/shot.png");
  ASSERT_FALSE(nowhere);
  EXPECT_NE(nowhere.Message().find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace hc
