/*
 * Checks how clips are found by asset name, whether read from files under the current assets root,
 * added from memory or reached through the field codec. Repeated lookups are compared by pointer,
 * which tells a kept clip from one loaded again. The assets root is static, so the fixture sets
 * the stock folder before and after each test, and tests that need bad or absent files switch to a
 * temporary folder in between.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_clip_codec.h"
#include "engine/core/engine.h"
#include "engine/scene/assets.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/temp_folder.h"

namespace hc {
namespace {

class ClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetRoot(HC_SOURCE_DIR "/assets"); }
  void TearDown() override { Assets::SetRoot(HC_SOURCE_DIR "/assets"); }

  Engine engine;
};

TEST_F(ClipLibraryTest, LoadsTheStockSoundsOnceByAssetName) {
  AudioClip* clip = ClipLibrary::Find("sounds/ButtonSound.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "ButtonSound");
  EXPECT_EQ(clip->assetName(), "sounds/ButtonSound.wav");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_GT(clip->length(), 0.05);
  EXPECT_EQ(ClipLibrary::Find("sounds/ButtonSound.wav"), clip);

  AudioClip* music = ClipLibrary::Find("sounds/GameMusic.wav");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->length(), 2.0);
}

TEST_F(ClipLibraryTest, AFileThatCannotBeReadGivesNoClipAndIsReportedOnce) {
  testing::TempFolder temp;
  Assets::SetRoot(temp.Path());
  // The unnamed stream closes at the end of this statement, so the text is written out before Find
  // reads it.
  std::ofstream(temp / "broken.wav") << "not a sound";
  testing::LogCapture log;
  const std::string names[] = {"missing.wav", "broken.wav", "../escape.wav", "/etc/passwd"};
  for (const auto& name : names) {
    EXPECT_EQ(ClipLibrary::Find(name), nullptr) << name;
    EXPECT_EQ(ClipLibrary::Find(name), nullptr) << name;
  }
  // Eight lookups give four errors, as a failed name is not reported again. They come in the order
  // of `names`.
  ASSERT_EQ(log.errors().size(), 4u);
  EXPECT_NE(log.errors()[0].find("missing.wav"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[1].find("not a RIFF/WAVE file; no clip"), std::string::npos)
      << log.errors()[1];
  EXPECT_NE(log.errors()[2].find("not a name under the assets folder"), std::string::npos);
}

TEST_F(ClipLibraryTest, AnotherAssetsRootHasItsOwnFiles) {
  AudioClip* stock = ClipLibrary::Find("sounds/PopUp.wav");
  testing::TempFolder temp;
  Assets::SetRoot(temp.Path());
  testing::LogCapture log;
  // The clip loaded under the stock root must not answer for this one, and the miss here must not
  // hide it after the switch back.
  EXPECT_EQ(ClipLibrary::Find("sounds/PopUp.wav"), nullptr);
  Assets::SetRoot(HC_SOURCE_DIR "/assets");
  EXPECT_EQ(ClipLibrary::Find("sounds/PopUp.wav"), stock);
}

TEST_F(ClipLibraryTest, AddedClipsAreFoundByTheirAssetNameAndKeepTheFirst) {
  AudioClip* first = ClipLibrary::Add(std::make_unique<AudioClip>("Beep", "generated/Beep", 1, 1000,
                                                                  std::vector<std::int16_t>(10)));
  // 20 frames against 10, so the frame count below shows which clip was kept. For a taken name Add
  // returns the clip already there, so callers must go on with the returned pointer.
  AudioClip* second = ClipLibrary::Add(std::make_unique<AudioClip>(
      "Beep", "generated/Beep", 1, 1000, std::vector<std::int16_t>(20)));
  EXPECT_EQ(second, first);
  EXPECT_EQ(ClipLibrary::Find("generated/Beep"), first);
  EXPECT_EQ(first->frames(), 10u);
}

TEST_F(ClipLibraryTest, ClipFieldsReadAndWriteAssetNames) {
  FieldContext ctx;
  AudioClip* clip = nullptr;
  FieldCodec<AudioClip*>::Read("sounds/LevelUp.wav", clip, ctx);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(FieldCodec<AudioClip*>::Write(clip), "sounds/LevelUp.wav");
  FieldCodec<AudioClip*>::Read(nullptr, clip, ctx);
  EXPECT_EQ(clip, nullptr);
  EXPECT_TRUE(FieldCodec<AudioClip*>::Write(nullptr).is_null());
  // A value of the wrong kind throws, while a file that cannot be read only gives a null clip.
  EXPECT_THROW(FieldCodec<AudioClip*>::Read(3, clip, ctx), FieldError);

  // A table of clips keeps the entries it can read; an unreadable file leaves its entry empty.
  testing::LogCapture log;
  std::map<std::string, AudioClip*> table;
  FieldCodec<std::map<std::string, AudioClip*>>::Read(
      {{"LevelUp", "sounds/LevelUp.wav"}, {"Gone", "sounds/Gone.wav"}}, table, ctx);
  EXPECT_NE(table.at("LevelUp"), nullptr);
  // at() throws for an absent key, so the failed entry must be present and hold null.
  EXPECT_EQ(table.at("Gone"), nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace hc
