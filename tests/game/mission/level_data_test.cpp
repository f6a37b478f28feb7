/*
 * Checks how LevelData is written to and read from its binary progress file. The expected bytes
 * are spelled out by hand in pieces, so that the encoder and decoder are not only measured against
 * each other. GoldenFile joins the pieces in the encoder's order, other tests join them in
 * different orders, and Stream uses the nrbf writer to make well-formed streams with a chosen
 * layout. The last tests cover the file name made from a mode and the handling of files on disk.
 */
#include "game/mission/level_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "engine/platform/nrbf_writer.h"

namespace {

// Takes ints because a braced list of char would refuse 0xFF as a narrowing conversion where char
// is signed. Appending byte by byte also keeps the zeros, at which a C string would end.
std::string Raw(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// The records of a three-level progress file, written out byte by byte.
const std::string kHeader = Raw({
    0x00,                    // SerializationHeaderRecord
    0x01, 0x00, 0x00, 0x00,  // RootId 1
    0xFF, 0xFF, 0xFF, 0xFF,  // HeaderId -1
    0x01, 0x00, 0x00, 0x00,  // MajorVersion 1
    0x00, 0x00, 0x00, 0x00,  // MinorVersion 0
});

std::string Library(std::string_view name) {
  // Each length byte carries seven bits of the length, so a name of 128 characters or more would
  // need a second byte, which this helper does not write.
  EXPECT_LT(name.size(), 128u) << "one length byte";
  return Raw({0x0C,                     // BinaryLibrary
              0x02, 0x00, 0x00, 0x00})  // LibraryId 2
         + static_cast<char>(name.size()) + std::string(name);
}

// Each member name follows its own length: 5, 9, 6, and 0x16 for the 22 characters of the last.
// The kinds and then the primitive types come after all the names, in the same order, so adding or
// moving a member means changing all three groups and the count.
std::string ClassHead(std::string_view className = "LevelData") {
  return Raw({0x05,                     // ClassWithMembersAndTypes
              0x01, 0x00, 0x00, 0x00})  // ObjectId 1
         + static_cast<char>(className.size()) + std::string(className) +
         Raw({0x04, 0x00, 0x00, 0x00}) +  // MemberCount 4
         "\x05" "Stars" "\x09" "highScore" "\x06" "Levels" "\x16" "IsGameStartedFirstTime" +
         Raw({0x07, 0x00, 0x07, 0x00,     // PrimitiveArray, Primitive, PrimitiveArray, Primitive
              0x08, 0x08, 0x01, 0x01,     // Int32, Int32, Boolean, Boolean
              0x02, 0x00, 0x00, 0x00});   // LibraryId 2
}

// The values stand in the order in which the class declares its members. Arrays are not stored
// here but referred to by object id, so 3 and 4 must match the ids in kStarsArray and
// kLevelsArray. The score has two different low bytes, 0x02 + 0x01 * 256 = 258, so a wrong byte
// order would show.
const std::string kMemberValues = Raw({
    0x09, 0x03, 0x00, 0x00, 0x00,  // Stars: MemberReference to object 3
    0x02, 0x01, 0x00, 0x00,        // highScore 258
    0x09, 0x04, 0x00, 0x00, 0x00,  // Levels: MemberReference to object 4
    0x00,                          // IsGameStartedFirstTime false
});

// The last row holds the stars 3, 1 and 0, four bytes each with the lowest first.
const std::string kStarsArray = Raw({
    0x0F,                    // ArraySinglePrimitive
    0x03, 0x00, 0x00, 0x00,  // ObjectId 3
    0x03, 0x00, 0x00, 0x00,  // Length 3
    0x08,                    // Int32
    0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
});

// Booleans take one byte each, so the last row reads true, true, false.
const std::string kLevelsArray = Raw({
    0x0F,                    // ArraySinglePrimitive
    0x04, 0x00, 0x00, 0x00,  // ObjectId 4
    0x03, 0x00, 0x00, 0x00,  // Length 3
    0x01,                    // Boolean
    0x01, 0x01, 0x00,
});

const std::string kMessageEnd = Raw({0x0B});

// The default library name is the encoder's own, which the byte-for-byte comparison needs.
// Decoding does not depend on the name.
std::string GoldenFile(std::string_view library = kLevelDataLibrary) {
  return kHeader + Library(library) + ClassHead() + kMemberValues + kStarsArray + kLevelsArray + kMessageEnd;
}

const LevelData kGoldenData({3, 1, 0}, 258, {true, true, false}, false);

TEST(LevelDataFile, EncodingMatchesTheHandWrittenRecords) {
  EXPECT_EQ(EncodeLevelData(kGoldenData), GoldenFile());
}

TEST(LevelDataFile, DecodesAnyLibraryNameAndArraysOnEitherSide) {
  // The third case puts both arrays before the class and the fourth puts one on each side, so a
  // reference must be resolved whether its object has been read already or is still to come.
  const std::string cases[] = {
      GoldenFile(),
      GoldenFile("Some.Other.Assembly, Version=3.2.1.0, Culture=neutral, PublicKeyToken=null"),
      kHeader + Library("x") + kStarsArray + kLevelsArray + ClassHead() + kMemberValues + kMessageEnd,
      kHeader + Library("x") + kLevelsArray + ClassHead() + kMemberValues + kStarsArray + kMessageEnd,
  };
  for (const std::string& bytes : cases) {
    hc::Result<LevelData> decoded = DecodeLevelData(bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value(), kGoldenData);
  }
}

TEST(LevelDataFile, RoundTripsEveryShape) {
  std::vector<std::int32_t> stars(100);
  std::vector<bool> levels(100);
  for (int i = 0; i < 100; ++i) {
    stars[i] = i % 4;
    levels[i] = i % 3 == 0;
  }
  // Covers empty arrays, stars and levels of different lengths, and both ends of the 32-bit range.
  // The lowest value is written as a subtraction because 2147483648 does not fit in an int.
  const LevelData cases[] = {
      LevelData(),
      LevelData({}, 0, {true}, true),
      LevelData(stars, -2147483647 - 1, levels, false),
      LevelData({2147483647, -1}, 2147483647, {false, false, true}, true),
  };
  for (const LevelData& data : cases) {
    hc::Result<LevelData> decoded = DecodeLevelData(EncodeLevelData(data));
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value(), data);
  }
}

TEST(LevelDataFile, NullArraysReadAsEmpty) {
  // The member values here are a null record for Stars, four zero bytes for the score, a null
  // record for Levels and a true flag. No array records follow, as nothing refers to one.
  const std::string bytes = kHeader + Library("x") + ClassHead() +
                            Raw({0x0A, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x01}) + kMessageEnd;
  hc::Result<LevelData> decoded = DecodeLevelData(bytes);
  ASSERT_TRUE(decoded) << decoded.Error();
  EXPECT_EQ(decoded.Value(), LevelData({}, 0, {}, true));
}

TEST(LevelDataFile, EveryTruncationIsAnError) {
  const std::string golden = GoldenFile();
  for (std::size_t length = 0; length < golden.size(); ++length) {
    EXPECT_FALSE(DecodeLevelData(golden.substr(0, length))) << "length " << length;
  }
  // With only the end marker cut off the data itself is complete, yet the stream is still refused.
  // The position reported is the length of what was read.
  EXPECT_EQ(DecodeLevelData(golden.substr(0, golden.size() - 1)).Error(),
            "byte " + std::to_string(golden.size() - 1) + ": stream ends without MessageEnd");
}

// A LevelData-like stream written with the given member layout.
std::string Stream(std::string_view className, std::span<const hc::nrbf::MemberDecl> members) {
  hc::nrbf::Writer out;
  out.SerializationHeader(1);
  out.BinaryLibrary(2, "x");
  out.ClassWithMembersAndTypes(1, className, members, 2);
  // First come the member values in declared order, with references standing in for the arrays;
  // the second loop then writes the arrays themselves. Both loops must give Stars id 3 and the
  // other array id 4, or the references would point at nothing.
  for (const hc::nrbf::MemberDecl& member : members) {
    if (member.binaryType == hc::nrbf::BinaryType::PrimitiveArray) {
      out.MemberReference(member.name == "Stars" ? 3 : 4);
    } else if (member.primitiveType == hc::nrbf::PrimitiveType::Int32) {
      out.Int32(0);
    } else {
      out.Boolean(false);
    }
  }
  for (const hc::nrbf::MemberDecl& member : members) {
    if (member.binaryType != hc::nrbf::BinaryType::PrimitiveArray) continue;
    const std::int32_t id = member.name == "Stars" ? 3 : 4;
    if (member.primitiveType == hc::nrbf::PrimitiveType::Int32) {
      out.ArraySinglePrimitive(id, std::vector<std::int32_t>{1});
    } else {
      out.ArraySinglePrimitive(id, std::vector<bool>{true});
    }
  }
  out.MessageEnd();
  return out.Take();
}

TEST(LevelDataFile, RejectsStreamsOfAnotherShape) {
  using hc::nrbf::BinaryType;
  using hc::nrbf::MemberDecl;
  using hc::nrbf::PrimitiveType;
  const MemberDecl stars{"Stars", BinaryType::PrimitiveArray, PrimitiveType::Int32};
  const MemberDecl score{"highScore", BinaryType::Primitive, PrimitiveType::Int32};
  const MemberDecl levels{"Levels", BinaryType::PrimitiveArray, PrimitiveType::Boolean};
  const MemberDecl first{"IsGameStartedFirstTime", BinaryType::Primitive, PrimitiveType::Boolean};
  const std::array<MemberDecl, 4> right{stars, score, levels, first};
  const std::array<MemberDecl, 4> boolStars{MemberDecl{"Stars", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
                                            score, levels, first};
  const std::array<MemberDecl, 4> boolScore{stars, MemberDecl{"highScore", BinaryType::Primitive, PrimitiveType::Boolean},
                                            levels, first};
  const std::array<MemberDecl, 3> noFlag{stars, score, levels};
  // The unchanged layout has to pass first, so that the failures below can be put down to the one
  // thing changed in each.
  ASSERT_TRUE(DecodeLevelData(Stream("LevelData", right)));

  struct Case {
    std::string bytes;
    std::string error;
  };
  // Byte 24 is where the class record starts: 17 bytes of header plus 7 for a library named "x".
  // In the last case 114 is the character code of the "r" that the text begins with.
  const Case cases[] = {
      {Stream("ShopData", right), "byte 24: root object is class 'ShopData', expected 'LevelData'"},
      {Stream("LevelData", boolStars), "byte 24: member 'Stars' is not an array of the expected primitive type"},
      {Stream("LevelData", boolScore), "byte 24: member 'highScore' is not a single primitive of the expected type"},
      {Stream("LevelData", noFlag), "byte 24: LevelData has no member 'IsGameStartedFirstTime'"},
      {std::string("random bytes, not a stream"), "byte 0: stream starts with record type 114"},
  };
  for (const Case& c : cases) {
    hc::Result<LevelData> decoded = DecodeLevelData(c.bytes);
    ASSERT_FALSE(decoded) << c.error;
    // Compares only the beginning, so a message may carry more detail after the expected text.
    EXPECT_EQ(decoded.Error().substr(0, c.error.size()), c.error) << decoded.Error();
  }
}

TEST(LevelDataPath, NamesTheModeFileAndRefusesAnythingButAPlainFileName) {
  const std::filesystem::path folder = "/data";
  EXPECT_EQ(LevelDataPath(folder, "1_CityMissions"), std::filesystem::path("/data/1_CityMissions.dat"));
  EXPECT_EQ(LevelDataPath(folder, ""), std::filesystem::path("/data/.dat"));
  for (std::string_view mode : {"..", "../escape", "a/b", "/etc/passwd", "a\\b", "tab\there", "bell\a"}) {
    EXPECT_FALSE(LevelDataPath(folder, mode)) << mode;
  }
  // The length is given explicitly because the literal would otherwise end at the zero byte and be
  // taken for the plain name "a".
  EXPECT_FALSE(LevelDataPath(folder, std::string_view("a\0b", 3)));
  // The longest permitted name passes and one character more is refused.
  EXPECT_TRUE(LevelDataPath(folder, std::string(kLongestModeName, 'm')));
  EXPECT_FALSE(LevelDataPath(folder, std::string(kLongestModeName + 1, 'm')));
}

class LevelDataFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the string
    // then holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "level_data_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(LevelDataFileOnDisk, SavesAndLoadsAndReportsBadFiles) {
  const std::filesystem::path path = folder_ / "1_CityMissions.dat";
  EXPECT_FALSE(LoadLevelData(path));

  // The first save leaves a different, shorter file behind, so loading the second data shows that
  // saving replaces what was there.
  ASSERT_TRUE(SaveLevelData(path, LevelData({0}, 0, {true}, false)));
  ASSERT_TRUE(SaveLevelData(path, kGoldenData));
  hc::Result<LevelData> loaded = LoadLevelData(path);
  ASSERT_TRUE(loaded) << loaded.Error();
  EXPECT_EQ(loaded.Value(), kGoldenData);

  std::ofstream(path, std::ios::binary) << "not a progress file";
  hc::Result<LevelData> damaged = LoadLevelData(path);
  ASSERT_FALSE(damaged);
  // The error has to name the file, so that a message in a log can be traced to the mode it
  // belongs to.
  EXPECT_NE(damaged.Error().find("1_CityMissions.dat"), std::string::npos) << damaged.Error();

  // Saving does not create missing folders; it reports failure instead.
  EXPECT_FALSE(SaveLevelData(folder_ / "missing" / "x.dat", kGoldenData));
}

}  // namespace
