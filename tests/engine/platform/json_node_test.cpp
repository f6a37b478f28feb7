/*
 * Tests typed access to parsed JSON through nodes that know their file and their place in the
 * document. Reads either return a value, fall back to a default for an absent key, or throw a
 * JsonError whose message gives file, place, expectation and actual value. The second test runs a
 * table of faulty reads through Thrown and compares the messages.
 */
#include "engine/platform/json_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hc {
namespace {

using Json = nlohmann::json;

// The message a read throws, or "" when it passes.
std::string Thrown(const std::function<void()>& read) {
  // Catches only JsonError; another exception type escapes and fails the test.
  try {
    read();
  } catch (const JsonError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonNodeTest, TypedGettersReadTheirKindAndFallBackWhenAbsent) {
  const Json doc = Json::parse(R"({"name": "Car", "speed": 2.5, "count": 7, "on": true,
                                   "list": [1, 2], "child": {"x": -4}})");
  const JsonNode node(doc, "f.json");
  EXPECT_EQ(node.Name("name"), "Car");
  EXPECT_EQ(node.Text("missing", "dflt"), "dflt");
  EXPECT_DOUBLE_EQ(node.Number("speed"), 2.5);
  EXPECT_FLOAT_EQ(node.Float("missing", 0.5f), 0.5f);
  EXPECT_EQ(node.At("count").AsInt(0, 10), 7);
  EXPECT_TRUE(node.Bool("on"));
  EXPECT_FALSE(node.Bool("missing", false));
  EXPECT_EQ(node.At("child").At("x").AsInt(-10, 0), -4);
  // The path joins keys with dots and leaves out the root, while list items add an index in
  // brackets.
  EXPECT_EQ(node.At("child").At("x").place(), "child.x");
  ASSERT_EQ(node.List("list").size(), 2u);
  EXPECT_EQ(node.List("list")[1].place(), "list[1]");
  // An absent list reads as empty, so callers can loop over it without a check.
  EXPECT_TRUE(node.List("missing").empty());
  ASSERT_EQ(node.Members().size(), 6u);
  // The library keeps object keys sorted, so "child" comes first although "name" is written first.
  EXPECT_EQ(node.Members()[0].second.place(), "child");
  EXPECT_EQ(Thrown([&] { node.ExpectOnlyKeys({"name", "speed", "count", "on", "list", "child"}); }), "");
}

TEST(JsonNodeTest, EveryMistakeNamesTheFileThePlaceAndTheValue) {
  // "n" exceeds every 64-bit integer, so it is parsed as a double and shown as 3e+21. "u" still
  // fits an unsigned 64-bit integer but not the range of AsInt. "big" is a valid double beyond the
  // largest float, about 3.4e38.
  const Json doc = Json::parse(R"({"objects": [{"tag": 5, "layer": 40, "n": 3000000000000000000000,
                                   "big": 1e300, "u": 18446744073709551615, "name": "", "deep": [[[[1]]]],
                                   "text": ")" + std::string(100, 'x') + R"("}]})");
  const JsonNode object = JsonNode(doc, "scenes/A.json").At("objects").Items()[0];
  // The wording follows the bounds given: two yield "from 0 to 31", one yields "of at least 50",
  // and none yields just "a whole number". For ExpectOnlyKeys({"tag"}) the error names "big", the
  // first unknown key in sorted order. An empty file name leaves only the place in front of the
  // message.
  const struct {
    std::function<void()> read;
    std::string error;
  } cases[] = {
      {[&] { object.Text("tag"); }, "scenes/A.json at objects[0].tag: expected a text, got 5"},
      {[&] { object.At("layer").AsInt(0, 31); }, "scenes/A.json at objects[0].layer: expected a whole number from 0 to 31, got 40"},
      {[&] { object.At("layer").AsInt(50); }, "at objects[0].layer: expected a whole number of at least 50, got 40"},
      {[&] { object.At("u").AsInt(); }, "at objects[0].u: expected a whole number, got 18446744073709551615"},
      {[&] { object.At("n").AsInt(); }, "at objects[0].n: expected a whole number, got 3e+21"},
      {[&] { object.Float("big"); }, "at objects[0].big: expected a number within the range of a float, got 1e+300"},
      {[&] { object.Name("name"); }, "at objects[0].name: expected a non-empty text, got \"\""},
      {[&] { object.Number("deep"); }, "at objects[0].deep: expected a number, got a list"},
      {[&] { object.Bool("text"); }, "at objects[0].text: expected true or false, got \"xxxxxxxx"},
      {[&] { object.At("missing"); }, "scenes/A.json at objects[0]: missing \"missing\""},
      {[&] { object.ExpectOnlyKeys({"tag"}); }, "scenes/A.json at objects[0]: unknown key \"big\""},
      {[&] { object.At("tag").Items(); }, "at objects[0].tag: expected a list, got 5"},
      {[&] { object.At("tag").Has("x"); }, "at objects[0].tag: expected an object, got 5"},
      {[&] { JsonNode(doc, "scenes/A.json").Fail("no scene"); }, "scenes/A.json: no scene"},
      {[&] { JsonNode(doc, "", "steps[0]").Fail("no step"); }, "steps[0]: no step"},
  };
  for (const auto& c : cases) {
    std::string thrown = Thrown(c.read);
    // Searches anywhere in the message, since most expected texts leave out the file name at the
    // start.
    EXPECT_NE(thrown.find(c.error), std::string::npos) << "expected: " << c.error << "\n  thrown: " << thrown;
  }
  // A long text is shortened in the message.
  EXPECT_EQ(Thrown([&] { object.Bool("text"); }).find(std::string(60, 'x')), std::string::npos);
  // The value holds 100 letters; fewer than 60 in a row may appear, followed by dots that mark the
  // cut.
  EXPECT_NE(Thrown([&] { object.Bool("text"); }).find("xxx..."), std::string::npos);
}

}  // namespace
}  // namespace hc
