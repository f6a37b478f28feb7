/*
 * Checks how values pass between JSON and typed fields through FieldCodec: integers, enumerations,
 * floats, vectors and records. ReadAs parses a text and reads it into a T, and ErrorReading turns
 * a refusal into its message, so the tests can compare exact wording. The rule throughout is that
 * a value which does not fit is refused with a reason, not bent to fit.
 */
#include "engine/core/field_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace hc {
namespace {

using Json = nlohmann::json;

enum class Direction { Horizontal = 0, Vertical = 1 };
// The parameter only selects the overload by type. The table supplies the accepted names and
// values, and its order shows in the error text.
constexpr auto MembersOf(Direction) {
  return std::to_array<EnumMember<Direction>>({
      {Direction::Horizontal, "Horizontal"},
      {Direction::Vertical, "Vertical"},
  });
}

// Throws when `text` cannot be read as a T; otherwise the value read.
template <class T>
T ReadAs(const char* text, T start = T{}) {
  FieldContext ctx;
  T value = start;
  FieldCodec<T>::Read(Json::parse(text), value, ctx);
  return value;
}

// Catches FieldError alone, so another kind of exception still fails the test. A successful read
// comes back as "no error", which shows up plainly in a mismatch.
template <class T>
std::string ErrorReading(const char* text) {
  try {
    ReadAs<T>(text);
  } catch (const FieldError& e) {
    return e.what();
  }
  return "no error";
}

TEST(FieldCodec, IntegersAreReadOnlyWithinTheFieldsRange) {
  // The limits themselves must be accepted; the refused cases below start one step beyond them.
  EXPECT_EQ(ReadAs<int>("2147483647"), 2147483647);
  EXPECT_EQ(ReadAs<int>("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(ReadAs<std::uint32_t>("4294967295"), 4294967295u);
  EXPECT_EQ(ReadAs<std::uint64_t>("18446744073709551615"),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(ReadAs<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());

  struct Case {
    const char* text;
    // A function pointer lets one table mix target types, each row naming its own instance of
    // ErrorReading.
    std::string (*read)(const char*);
  };
  const Case refused[] = {
      {"18446744073709551615", ErrorReading<int>},  // once read as -1
      {"9223372036854775808", ErrorReading<std::int64_t>},
      {"2147483648", ErrorReading<int>},
      {"-2147483649", ErrorReading<int>},
      {"4294967296", ErrorReading<std::uint32_t>},
      {"-1", ErrorReading<std::uint32_t>},
      {"-1", ErrorReading<std::uint64_t>},
  };
  for (const auto& c : refused)
    EXPECT_EQ(c.read(c.text), std::string("expected an integer in range, got ") + c.text);
  // A fraction gets a message of its own, distinct from the one for numbers out of range.
  EXPECT_EQ(ErrorReading<int>("1.5"), "expected an integer, got 1.5");
}

TEST(FieldCodec, EnumerationsTakeTheirDeclaredNamesOrValuesOnly) {
  EXPECT_EQ(ReadAs<Direction>("\"Vertical\""), Direction::Vertical);
  EXPECT_EQ(ReadAs<Direction>("1"), Direction::Vertical);
  // Starts from Vertical, because a read that wrote nothing would otherwise pass as Horizontal,
  // the default.
  EXPECT_EQ(ReadAs<Direction>("0", Direction::Vertical), Direction::Horizontal);
  EXPECT_EQ(FieldCodec<Direction>::Write(Direction::Vertical), 1);
  // Matching is strict: 1.0 and true are refused although they resemble 1, and names are
  // case-sensitive.
  for (const char* text :
       {"77", "-1", "18446744073709551615", "1.0", "\"vertical\"", "\"Diagonal\"", "true"})
    EXPECT_EQ(ErrorReading<Direction>(text),
              std::string("expected one of Horizontal (0), Vertical (1), got ") + text);
  EXPECT_EQ(NameOf(Direction::Vertical), "Vertical");
  EXPECT_EQ(NameOf(static_cast<Direction>(77)), "");
}

TEST(FieldCodec, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
  // Widened to double, 0.02f would print as 0.019999999552965164; the writer has to pick the
  // shortest text that still reads back as the same float.
  EXPECT_EQ(FieldCodec<float>::Write(0.02f).dump(), "0.02");
  EXPECT_EQ(FieldCodec<Vec3>::Write(Vec3(0.1f, -2.5f, 3)).dump(), "[0.1,-2.5,3.0]");
  EXPECT_EQ(FieldCodec<Vec4>::Write(Vec4(0.3f, 0.6f, 0.9f, 1)).dump(), "[0.3,0.6,0.9,1.0]");
  // The list goes to the edges: a third has no finite decimal form, 16777217 is already rounded to
  // 16777216 as a float, and the smallest denormal and the largest value bound the range.
  const float values[] = {0.02f,
                          1.0f / 3.0f,
                          16777217.0f,
                          1e-7f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -0.0f};
  for (float v : values) {
    const std::string text = FieldCodec<float>::Write(v).dump();
    // Compares bits, since -0.0f == 0.0f would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadAs<float>(text.c_str())),
              std::bit_cast<std::uint32_t>(v))
        << text;
  }
}

struct Spring {
  float damper = 0;
  Direction direction = Direction::Horizontal;
  // Pairs each JSON key with a member; keys missing from this list are refused on reading.
  static void Describe(RecordBuilder<Spring>& b) {
    b.Field("damper", &Spring::damper).Field("direction", &Spring::direction);
  }
};

TEST(FieldCodec, RecordsNameTheFieldThatCannotBeRead) {
  Spring s = ReadAs<Spring>(R"({"damper": 0.5, "direction": "Vertical"})");
  EXPECT_FLOAT_EQ(s.damper, 0.5f);
  EXPECT_EQ(s.direction, Direction::Vertical);
  // Enumerations are read by name or number but written as the number.
  EXPECT_EQ(FieldCodec<Spring>::Write(s).dump(), R"({"damper":0.5,"direction":1})");
  // The record puts the path of the field in front of the message from the enumeration's own
  // codec.
  EXPECT_EQ(ErrorReading<Spring>(R"({"direction": 77})"),
            ".direction: expected one of Horizontal (0), Vertical (1), got 77");
  EXPECT_EQ(ErrorReading<Spring>(R"({"spring": 1})"), "unknown field \"spring\"");
}

}  // namespace
}  // namespace hc
