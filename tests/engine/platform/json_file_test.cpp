/*
 * Tests the limits that JSON reading enforces: syntax, number range, nesting depth, repeated keys
 * and file size. Refused input has to yield an error that names the source and, for errors inside
 * the text, the place. Accepted input is compared with what the JSON library itself produces.
 */
#include "engine/platform/json_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace hc {
namespace {

// Nested(2) gives "[[]]", so the argument equals the number of levels.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The object around the nested lists is level one, so the 256th bracket is one too many; six
// characters stand before the lists, giving column 6 + 256 = 262. Without the object it is the
// 257th bracket, at column 257. Repeated keys are located by their path instead of by line and
// column.
TEST(JsonFileTest, HostileTextIsRefusedWithItsPlace) {
  const struct {
    std::string text, error;
  } cases[] = {
      {"{\"a\": 1,\n \"b\": }", "f.json: malformed JSON at line 2, column 7: "},
      {"{\"speed\": 1e400}", "f.json: malformed JSON at line 1, column 11: the number 1e400 is beyond the range of a double"},
      {"[1,\n -2e999]", "f.json: malformed JSON at line 2, column 2: the number -2e999 is beyond"},
      {"{\"a\": " + Nested(kMaxJsonDepth) + "}",
       "f.json: malformed JSON at line 1, column 262: nested deeper than 256 levels"},
      {Nested(16000), "f.json: malformed JSON at line 1, column 257: nested deeper than 256 levels"},
      {R"({"objects": [{"name": "A", "name": "B"}]})", "f.json at objects[0]: the key \"name\" is given twice"},
      {R"({"a": 1, "a": 2})", "f.json: the key \"a\" is given twice"},
  };
  for (const auto& c : cases) {
    auto parsed = ParseJson(c.text, "f.json");
    ASSERT_FALSE(parsed) << c.text.substr(0, 80);
    // A search fixed at position 0 tests for a prefix, so the wording after it stays free.
    EXPECT_EQ(parsed.Error().rfind(c.error, 0), 0u) << parsed.Error();
  }
}

TEST(JsonFileTest, TheDeepestAllowedDocumentAndEveryKindOfValueRead) {
  // Exactly 256 levels must still pass, which pins the limit from the other side.
  auto deep = ParseJson(Nested(kMaxJsonDepth), "deep.json");
  ASSERT_TRUE(deep) << deep.Error();
  // The integer is the largest unsigned 64-bit value and 1e308 lies just inside the range of a
  // double, so both must survive without loss.
  auto values = ParseJson(R"({"n": null, "b": true, "i": -3, "u": 18446744073709551615, "f": 1e308,
                              "s": "t\"x", "l": [1, {"k": []}], "o": {}})",
                          "v.json");
  ASSERT_TRUE(values) << values.Error();
  EXPECT_EQ(values.Value(), nlohmann::json::parse(R"({"n": null, "b": true, "i": -3, "u": 18446744073709551615,
                                                    "f": 1e308, "s": "t\"x", "l": [1, {"k": []}], "o": {}})"));
}

TEST(JsonFileTest, FilesPastTheSizeLimitAreRefusedWithoutReadingThemWhole) {
  testing::TempFolder temp;
  // The two brackets and 4096 spaces make 4098 bytes of valid JSON, so only the limit decides:
  // 1024 refuses it and 8192 lets it through.
  std::ofstream(temp / "big.json") << "[" << std::string(4096, ' ') << "]";
  auto big = ReadJsonFile(temp / "big.json", 1024);
  ASSERT_FALSE(big);
  EXPECT_NE(big.Error().find("big.json\" is larger than 1024 bytes; it was not read"), std::string::npos) << big.Error();
  EXPECT_TRUE(ReadJsonFile(temp / "big.json", 8192));
  // The device reports no useful size and never ends, so the limit has to hold while reading and
  // cannot rest on a size check beforehand.
  auto endless = ReadJsonFile("/dev/zero", 1 << 20);
  ASSERT_FALSE(endless);
  EXPECT_NE(endless.Error().find("/dev/zero\" is larger than"), std::string::npos) << endless.Error();
}

}  // namespace
}  // namespace hc
