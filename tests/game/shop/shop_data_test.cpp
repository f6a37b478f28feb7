/*
 * Checks the conversion of the shop record to and from JSON, and the file class that stores it.
 * The first tests work on strings alone: exact output, ratings that keep their bits, tolerated and
 * rejected input. The file tests then save and load in a temporary folder and compare the log line
 * by line, because its order shows how far an operation got before it failed. Throughout, a failed
 * load leaves the caller's record as it was, and a failed save leaves an earlier file as it was.
 */
#include "game/shop/shop_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace ShopUpgradeSystem {
namespace {

// The fields are isUnlocked, unlockCost, handling, brake, speed and acceleration, in that order.
const ShopData kShop{{
    {true, 0, 0.5f, 0.25f, 1.0f, 0.75f},
    {false, 1500, 0.1f, 0.3f, 0.0f, 0.9f},
}};

// Adjacent literals join into one line without spaces, the exact text the writer must produce for
// kShop.
const std::string kShopJson =
    R"({"shopItems":[)"
    R"({"isUnlocked":true,"unlockCost":0,"handling":0.5,"brake":0.25,"speed":1.0,"acceleration":0.75},)"
    R"({"isUnlocked":false,"unlockCost":1500,"handling":0.1,"brake":0.3,"speed":0.0,"acceleration":0.9}]})";

TEST(ShopJson, WritesCompactJsonInFieldOrder) {
  EXPECT_EQ(ShopDataToJson(kShop).Value(), kShopJson);
  EXPECT_EQ(ShopDataToJson(ShopData{}).Value(), R"({"shopItems":[]})");
}

// Writes a rating and reads it with two parsers: nlohmann's, to show that the text is plain JSON,
// and the shop's own. The values include the smallest and largest floats, neighbours of 1 and 0.5,
// and 16777216, above which a float can no longer hold every whole number.
TEST(ShopJson, RatingsReadBackAsTheSameFloat) {
  const float cases[] = {0.1f,
                         0.3f,
                         1.0f / 3.0f,
                         1e-7f,
                         3.4e38f,
                         FLT_MAX,
                         FLT_MIN,
                         std::numeric_limits<float>::denorm_min(),
                         16777216.0f,
                         16777218.0f,
                         std::nextafter(1.0f, 2.0f),
                         std::nextafter(0.5f, 0.0f),
                         -0.0f,
                         -123.456f};
  for (float value : cases) {
    ShopData data{{ShopItem{false, 1, value, value, value, value}}};
    const std::string json = ShopDataToJson(data).Value();
    const float viaNlohmann = nlohmann::json::parse(json)["shopItems"][0]["brake"].get<float>();
    // Bits are compared because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(viaNlohmann), std::bit_cast<std::uint32_t>(value)) << json;
    hc::Result<ShopData> back = ShopDataFromJson(json);
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Value().shopItems[0].acceleration), std::bit_cast<std::uint32_t>(value))
        << json;
  }
  auto text = [](float value) { return ShopDataToJson(ShopData{{ShopItem{false, 0, value, 0, 0, 0}}}).Value(); };
  // The comma belongs to the match: it rules out a longer text such as 0.10000000149, which would
  // read back as the same float.
  EXPECT_NE(text(0.1f).find(R"("handling":0.1,)"), std::string::npos) << text(0.1f);
  EXPECT_NE(text(-0.0f).find(R"("handling":-0.0,)"), std::string::npos) << text(-0.0f);
}

TEST(ShopJson, RefusesToWriteRatingsJsonCannotHold) {
  for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // The bad value sits in the second item, so the error has to give index 1 and the field's
    // name, not just report a failure.
    hc::Result<std::string> json = ShopDataToJson(ShopData{{ShopItem{}, ShopItem{true, 5, 0, 0, value, 0}}});
    ASSERT_FALSE(json);
    // Searching backwards from position 0 can match only at the start; the wording after "is " is
    // left open.
    EXPECT_EQ(json.Error().rfind("shopItems[1].speed is ", 0), 0u) << json.Error();
  }
}

TEST(ShopJson, ReadsKeysByNameIgnoringUnknownOnes) {
  const std::string reordered =
      R"({"version":3,"shopItems":[)"
      R"({"acceleration":0.9,"speed":0.0,"extra":{"a":[1,2]},"brake":0.3,"handling":0.1,"unlockCost":1500,"isUnlocked":false},)"
      R"({"acceleration":0.75,"isUnlocked":true,"brake":0.25,"speed":1,"unlockCost":0,"handling":0.5}]})";
  hc::Result<ShopData> read = ShopDataFromJson(reordered);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read.Value().shopItems.size(), 2u);
  // Items keep the order of the file, which here is the reverse of kShop; only the order of keys
  // inside an item is free.
  EXPECT_EQ(read.Value(), (ShopData{{kShop.shopItems[1], kShop.shopItems[0]}}));

  // Missing fields take the defaults of ShopItem, and a negative cost is accepted as it stands.
  hc::Result<ShopData> sparse = ShopDataFromJson(R"({"shopItems":[{"unlockCost":-5},{}]})");
  ASSERT_TRUE(sparse) << sparse.Error();
  EXPECT_EQ(sparse.Value(), (ShopData{{ShopItem{false, -5, 0, 0, 0, 0}, ShopItem{}}}));
}

// Covers empty and cut-off text, a missing or mistyped list, and fields of the wrong type or
// range. 2147483648 is one more than a 32-bit int holds, and 1e39 is beyond the largest float,
// about 3.4e38.
TEST(ShopJson, RejectsTextThatIsNotAShopData) {
  const std::string cases[] = {
      "",
      "{",
      "not json",
      kShopJson.substr(0, kShopJson.size() - 2),
      "[]",
      R"({"items":[]})",
      R"({"shopItems":5})",
      R"({"shopItems":[1]})",
      R"({"shopItems":[{"isUnlocked":1}]})",
      R"({"shopItems":[{"unlockCost":1.5}]})",
      R"({"shopItems":[{"unlockCost":2147483648}]})",
      R"({"shopItems":[{"unlockCost":-2147483649}]})",
      R"({"shopItems":[{"speed":"fast"}]})",
      R"({"shopItems":[{"speed":1e39}]})",
  };
  for (const std::string& text : cases) {
    hc::Result<ShopData> read = ShopDataFromJson(text);
    ASSERT_FALSE(read) << text;
    EXPECT_FALSE(read.Error().empty()) << text;
  }
  // A null counts as a wrong type, unlike a missing key, which gets the default.
  EXPECT_EQ(ShopDataFromJson(R"({"shopItems":[{},{"brake":null}]})").Error(), "shopItems[1].brake is not a number");
  // The two ends of the int range are still valid, one step inside the values refused above.
  EXPECT_TRUE(ShopDataFromJson(R"({"shopItems":[{"unlockCost":2147483647},{"unlockCost":-2147483648}]})"));
}

// A temporary data folder and the log lines written while the test runs.
class ShopDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override { hc::log::SetEnabled(true); }

  std::string FileText() const {
    std::ifstream in(folder_ / "ShopData.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  hc::testing::TempFolder temp_;
  // Initialised from temp_, so it must stay declared after it.
  std::filesystem::path folder_ = temp_.Path();
  hc::testing::LogCapture log_;
};

TEST_F(ShopDataFileTest, SavesAndLoadsWithTheShopLogLines) {
  const ShopDataFile file(folder_);
  EXPECT_EQ(file.Path().native(), folder_.native() + "/ShopData.json");

  ASSERT_TRUE(file.SaveData(kShop));
  EXPECT_EQ(FileText(), kShopJson);
  // The JSON is logged before the result, so "Data Saved" has to be the last line.
  EXPECT_EQ(log_.gameLines(), (std::vector<std::string>{"Save:" + kShopJson, "Data Saved"}));

  log_.Clear();
  ShopData record;
  ASSERT_TRUE(file.LoadData(record));
  EXPECT_EQ(record, kShop);
  EXPECT_EQ(log_.gameLines(), (std::vector<std::string>{"Load:" + kShopJson, "Data Loaded"}));
  EXPECT_TRUE(log_.engineErrors().empty());
}

TEST_F(ShopDataFileTest, FailedLoadsKeepTheRecordAndReportTheError) {
  const ShopDataFile file(folder_);
  ShopData record = kShop;

  // Nothing could be read, so no "Load:" line comes first; the error is the only line and names
  // the file.
  hc::Status missing = file.LoadData(record);
  ASSERT_FALSE(missing);
  EXPECT_EQ(record, kShop);
  ASSERT_EQ(log_.gameLines().size(), 1u);
  EXPECT_EQ(log_.gameLines()[0], "Error Loading Data:" + missing.Message());
  EXPECT_NE(missing.Message().find("ShopData.json"), std::string::npos) << missing.Message();

  log_.Clear();
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // load opens it.
  std::ofstream(folder_ / "ShopData.json") << R"({"shopItems":[{"isUnlocked":true,)";
  hc::Status damaged = file.LoadData(record);
  ASSERT_FALSE(damaged);
  EXPECT_EQ(record, kShop);
  // This time the file was read, so its text is logged before parsing fails.
  ASSERT_EQ(log_.gameLines().size(), 2u);
  EXPECT_EQ(log_.gameLines()[0], R"(Load:{"shopItems":[{"isUnlocked":true,)");
  EXPECT_EQ(log_.gameLines()[1], "Error Loading Data:" + damaged.Message());
}

// A load that fails to parse moves the file to a free name, and the save after it writes a new
// ShopData.json. The second round damages that file again and must get the suffix -2 instead of
// replacing the first one kept.
TEST_F(ShopDataFileTest, DamagedFilesAreSetAsideSoThatSavesNeverReplaceThem) {
  const ShopDataFile file(folder_);
  const std::string damaged[] = {R"({"shopItems":[{"isUnlocked":true,)", "not json at all"};
  for (const std::string& text : damaged) {
    std::ofstream(folder_ / "ShopData.json") << text;
    ShopData record = kShop;
    EXPECT_FALSE(file.LoadData(record));
    ASSERT_TRUE(file.SaveData(record));
  }
  EXPECT_EQ(log_.engineErrors().size(), 2u);
  EXPECT_EQ(hc::ReadTextFile(folder_ / "ShopData.json.damaged").Value(), damaged[0]);
  EXPECT_EQ(hc::ReadTextFile(folder_ / "ShopData.json.damaged-2").Value(), damaged[1]);
  EXPECT_EQ(FileText(), kShopJson);
}

TEST_F(ShopDataFileTest, FailedSavesReportTheErrorAndKeepThePreviousFile) {
  const ShopDataFile file(folder_);
  ASSERT_TRUE(file.SaveData(kShop));
  log_.Clear();

  ShopData broken = kShop;
  broken.shopItems[0].brake = std::numeric_limits<float>::quiet_NaN();
  hc::Status unwritable = file.SaveData(broken);
  ASSERT_FALSE(unwritable);
  // NaN stops the conversion to JSON before there is a text to log, so "Save:" is missing and the
  // file is not touched.
  EXPECT_EQ(log_.gameLines(), (std::vector<std::string>{"Error Saving Data:" + unwritable.Message()}));
  EXPECT_EQ(FileText(), kShopJson);

  log_.Clear();
  // The folder does not exist. The conversion succeeds and is logged, then the write fails and is
  // reported twice: as a game line and as an engine error.
  const ShopDataFile nowhere(folder_ / "missing");
  hc::Status failed = nowhere.SaveData(kShop);
  ASSERT_FALSE(failed);
  EXPECT_EQ(log_.gameLines(), (std::vector<std::string>{"Save:" + kShopJson, "Error Saving Data:" + failed.Message()}));
  EXPECT_EQ(log_.engineErrors(), std::vector<std::string>{failed.Message()});
}

}  // namespace
}  // namespace ShopUpgradeSystem
