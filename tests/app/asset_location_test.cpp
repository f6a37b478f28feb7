/*
 * Checks where the assets are looked for: beside the executable in an installed tree, or wherever
 * the environment variable points. Every test gets its own temporary tree with `bin` and `share`,
 * and starts with the variable unset. The old value is put back afterwards, because the
 * environment is shared by the whole process.
 */
#include "app/asset_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace hc::app {
namespace {

class AssetLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since the pointer from getenv may not outlive the change to the
    // environment that follows.
    if (const char* old = ::getenv("HEROCITY_ASSETS")) old_ = old;
    ::unsetenv("HEROCITY_ASSETS");
    std::filesystem::create_directories(temp / "bin");
    std::filesystem::create_directories(temp / "share" / "herocity" / "assets");
  }
  void TearDown() override { old_ ? ::setenv("HEROCITY_ASSETS", old_->c_str(), 1) : ::unsetenv("HEROCITY_ASSETS"); }

  hc::testing::TempFolder temp;
  std::optional<std::string> old_;
};

TEST_F(AssetLocationTest, AnInstalledTreeReadsTheAssetsBesideItsExecutable) {
  Result<std::filesystem::path> found = FindAssets(temp / "bin" / "herocity");
  ASSERT_TRUE(found) << found.Error();
  EXPECT_EQ(found.Value(), temp / "share" / "herocity" / "assets");

  // With the folder moved away, the search has to fail, and its message has to name the variable
  // that can help.
  std::filesystem::rename(temp.Path() / "share", temp.Path() / "moved");
  Result<std::filesystem::path> missing = FindAssets(temp / "bin" / "herocity");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("HEROCITY_ASSETS"), std::string::npos) << missing.Error();
}

TEST_F(AssetLocationTest, TheEnvironmentOverridesTheExecutablesPlace) {
  ::setenv("HEROCITY_ASSETS", "/elsewhere/assets", 1);
  // The test never creates this folder: the override is handed back as written.
  EXPECT_EQ(FindAssets(temp / "bin" / "herocity").Value(), std::filesystem::path("/elsewhere/assets"));
  ::setenv("HEROCITY_ASSETS", "", 1);
  EXPECT_EQ(FindAssets(temp / "bin" / "herocity").Value(), temp / "share" / "herocity" / "assets");
}

TEST_F(AssetLocationTest, TheRunningExecutableIsKnown) {
  Result<std::filesystem::path> self = RunningExecutable();
  ASSERT_TRUE(self) << self.Error();
  EXPECT_TRUE(std::filesystem::is_regular_file(self.Value()));
}

}  // namespace
}  // namespace hc::app
