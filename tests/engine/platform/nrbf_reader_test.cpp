/*
 * Feeds hand-built binary streams to the NRBF reader and checks the object graph or the error text
 * that comes back. Bytes assembles records at known positions, so the expected errors can name
 * exact byte offsets. RichStream supplies one valid stream that the success, root class,
 * truncation and corruption tests share, while WithMember and Nested generate small special
 * shapes. Lookups go from an object id to a body, and from there through references to further
 * ids.
 */
#include "engine/platform/nrbf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

namespace hc::nrbf {
namespace {

using namespace std::literals;

// Builds a stream by hand: raw bytes, little-endian int32s and length-prefixed names.
class Bytes {
 public:
  Bytes& Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) text_.push_back(static_cast<char>(b));
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    // Going through unsigned keeps the shifts well defined for negative values: -7 is 0xFFFFFFF9
    // and is written as F9 FF FF FF.
    return Raw({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
  }
  Bytes& Name(std::string_view name) {  // shorter than 128 bytes: one length byte
    text_.push_back(static_cast<char>(name.size()));
    text_.append(name);
    return *this;
  }
  // One type byte and four int32s make 17 bytes, so the record after the header starts at byte 17.
  // Many expected error offsets below depend on that. The last two numbers are the format version,
  // 1.0.
  Bytes& Header(std::int32_t rootId) { return Raw({0x00}).I32(rootId).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id, std::string_view name) { return Raw({0x0C}).I32(id).Name(name); }
  const std::string& Str() const { return text_; }

 private:
  std::string text_;
};

// A stream that uses most supported records: inline objects, strings, a string array with a
// null run, ClassWithId reusing a layout, untyped class members, a typed primitive in an
// Object member, and a forward reference.
std::string RichStream() {
  // Values follow their class record in the order of the member names, without any separator, so
  // adding or moving a member means changing the names, the type codes, the extra type information
  // and the values together. Object 7 is referenced before it is defined, which the reader has to
  // accept until the stream ends.
  return Bytes()
      .Header(1)
      .Library(2, "Lib")
      // ClassWithMembersAndTypes 1 "Player": name String, score Int32, pos Class Vec, tags
      // StringArray, extra Object, nothing Object.
      .Raw({0x05}).I32(1).Name("Player").I32(6)
      .Name("name").Name("score").Name("pos").Name("tags").Name("extra").Name("nothing")
      .Raw({1, 0, 4, 6, 2, 2})
      .Raw({8}).Name("Vec").I32(2)  // Int32; ClassTypeInfo "Vec" in library 2
      .I32(2)
      // name: BinaryObjectString 5 "Ann"
      .Raw({0x06}).I32(5).Name("Ann")
      // score
      .I32(-7)
      // pos: inline ClassWithMembersAndTypes 6 "Vec" { x: Single, y: Single } = 1.5, -2
      .Raw({0x05}).I32(6).Name("Vec").I32(2).Name("x").Name("y").Raw({0, 0, 11, 11}).I32(2)
      .Raw({0x00, 0x00, 0xC0, 0x3F}).Raw({0x00, 0x00, 0x00, 0xC0})
      // tags: MemberReference to 7, defined later
      .Raw({0x09}).I32(7)
      // extra: MemberPrimitiveTyped Double 0.25
      .Raw({0x08, 6, 0, 0, 0, 0, 0, 0, 0xD0, 0x3F})
      // nothing: ObjectNull
      .Raw({0x0A})
      // ClassWithId 8 with the layout of 6: 3.0, 4.0
      .Raw({0x01}).I32(8).I32(6).Raw({0x00, 0x00, 0x40, 0x40}).Raw({0x00, 0x00, 0x80, 0x40})
      // ArraySingleString 7, length 4: "a", two nulls, a reference back to 5
      .Raw({0x11}).I32(7).I32(4).Raw({0x06}).I32(9).Name("a").Raw({0x0D, 2}).Raw({0x09}).I32(5)
      // ClassWithMembers 10 "Bag" { v } in library 2; v is MemberPrimitiveTyped Int32 5
      .Raw({0x03}).I32(10).Name("Bag").I32(1).Name("v").I32(2).Raw({0x08, 8}).I32(5)
      // SystemClassWithMembersAndTypes 11 "System.Flag" { on: Boolean } = true
      .Raw({0x04}).I32(11).Name("System.Flag").I32(1).Name("on").Raw({0, 1, 1})
      .Raw({0x0B})
      .Str();
}

// Looks up an object by id and picks the body type the caller expects. std::get throws when the
// body holds another type, which gtest reports as a failure. The result refers into the graph, so
// the graph has to outlive it.
template <typename T>
const T& Body(const Graph& graph, std::int32_t id) {
  const Object* object = graph.Find(id);
  EXPECT_NE(object, nullptr) << "object " << id;
  return std::get<T>(object->body);
}

// Unwraps two variants: the member must hold a Primitive, and that primitive must hold exactly T.
// Nothing is converted, so asking for double where the stream had a Single throws.
template <typename T>
T PrimitiveOf(const Value* value) {
  EXPECT_NE(value, nullptr);
  return std::get<T>(std::get<Primitive>(*value).value);
}

std::int32_t RefOf(const Value* value) {
  EXPECT_NE(value, nullptr);
  return std::get<Reference>(*value).id;
}

TEST(NrbfReader, ReadsEverySupportedRecordIntoObjectsById) {
  // The input string is a temporary that is gone after this statement, so the checks below also
  // need a graph that keeps its own copies of names and text.
  Result<Graph> read = Read(RichStream());
  ASSERT_TRUE(read) << read.Error();
  const Graph& graph = read.Value();
  EXPECT_EQ(graph.libraries.at(2), "Lib");

  Result<const ClassObject*> root = graph.RootClass("Player");
  ASSERT_TRUE(root) << root.Error();
  const ClassObject& player = *root.Value();
  EXPECT_EQ(Body<StringObject>(graph, RefOf(player.Member("name"))).value, "Ann");
  EXPECT_EQ(PrimitiveOf<std::int32_t>(player.Member("score")), -7);

  const auto& pos = Body<ClassObject>(graph, RefOf(player.Member("pos")));
  EXPECT_EQ(pos.Name(), "Vec");
  // 1.5f is 0x3FC00000, stored low byte first as 00 00 C0 3F.
  EXPECT_EQ(PrimitiveOf<float>(pos.Member("x")), 1.5f);
  EXPECT_EQ(PrimitiveOf<float>(pos.Member("y")), -2.0f);

  const auto& tags = Body<ObjectArray>(graph, RefOf(player.Member("tags")));
  // Three records fill four elements, because the null run covers two of them.
  ASSERT_EQ(tags.elements.size(), 4u);
  EXPECT_EQ(Body<StringObject>(graph, std::get<Reference>(tags.elements[0]).id).value, "a");
  EXPECT_TRUE(std::holds_alternative<Null>(tags.elements[1]));
  EXPECT_TRUE(std::holds_alternative<Null>(tags.elements[2]));
  EXPECT_EQ(std::get<Reference>(tags.elements[3]).id, 5);

  EXPECT_EQ(std::get<Primitive>(*player.Member("extra")).type, PrimitiveType::Double);
  EXPECT_EQ(PrimitiveOf<double>(player.Member("extra")), 0.25);
  EXPECT_TRUE(std::holds_alternative<Null>(*player.Member("nothing")));
  // A name the class does not declare gives a null pointer, unlike a declared member whose value
  // is Null.
  EXPECT_EQ(player.Member("absent"), nullptr);

  // Object 8 carries only its values; its class name and member names come from the layout of
  // object 6.
  const auto& copy = Body<ClassObject>(graph, 8);
  EXPECT_EQ(copy.Name(), "Vec");
  EXPECT_EQ(PrimitiveOf<float>(copy.Member("y")), 4.0f);
  EXPECT_EQ(PrimitiveOf<std::int32_t>(Body<ClassObject>(graph, 10).Member("v")), 5);
  EXPECT_TRUE(PrimitiveOf<bool>(Body<ClassObject>(graph, 11).Member("on")));
}

TEST(NrbfReader, RootClassRejectsAnotherClassOrANonClassRoot) {
  Result<Graph> read = Read(RichStream());
  ASSERT_TRUE(read);
  Result<const ClassObject*> wrong = read.Value().RootClass("LevelData");
  ASSERT_FALSE(wrong);
  // The offset is where the root object's record starts: 17 header bytes plus 9 for the library
  // record (type, id, length byte and "Lib").
  EXPECT_EQ(wrong.Error(), "byte 26: root object is class 'Player', expected 'LevelData'");

  // The root here is object 3, a primitive array with the single Int32 9, so the stream itself is
  // valid and only the request for a class fails.
  const std::string arrayRoot =
      Bytes().Header(3).Raw({0x0F}).I32(3).I32(1).Raw({8}).I32(9).Raw({0x0B}).Str();
  Result<Graph> array = Read(arrayRoot);
  ASSERT_TRUE(array) << array.Error();
  EXPECT_EQ(array.Value().RootClass("LevelData").Error(), "byte 17: root object 3 is not a class record");
}

TEST(NrbfReader, PrimitiveArraysOfEveryElementType) {
  struct Case {
    int type;
    // The s suffix keeps zero bytes inside a literal, where a plain C string would end at the
    // first one. In the Decimal case the literals are split because a hex escape would otherwise
    // swallow the digit that follows it.
    std::string elements;  // two elements
  };
  const Case cases[] = {
      {1, "\x01\x00"s},
      {2, "\xFF\x01"s},
      {3, "a\xC3\xA9"s},
      {5, "\x03" "1.5" "\x01" "2"s},
      {6, std::string(16, '\x00')},
      {7, "\xFF\xFF\x02\x00"s},
      {8, std::string(8, '\x07')},
      {9, std::string(16, '\x01')},
      {10, "\xFF\x7F"s},
      {11, std::string(8, '\x00')},
      {12, std::string(16, '\x02')},
      {13, std::string(16, '\x03')},
      {14, "\x01\x00\x02\x00"s},
      {15, std::string(8, '\x04')},
      {16, std::string(16, '\x05')},
  };
  for (const Case& c : cases) {
    // The array length counts elements, not bytes, so it stays 2 while the element bytes range
    // from 2 to 16. The closing 0x0B is MessageEnd.
    std::string bytes = Bytes().Header(1).Raw({0x0F}).I32(1).I32(2).Raw({c.type}).Str() + c.elements + "\x0B";
    Result<Graph> read = Read(bytes);
    ASSERT_TRUE(read) << "type " << c.type << ": " << read.Error();
    const auto& array = Body<PrimitiveArray>(read.Value(), 1);
    EXPECT_EQ(static_cast<int>(array.type), c.type);
    EXPECT_EQ(std::visit([](const auto& v) { return v.size(); }, array.elements), 2u) << "type " << c.type;
  }
  // Chars are stored as UTF-8 with varying width: three bytes hold two elements, and C3 A9 decodes
  // to U+00E9.
  Result<Graph> chars = Read(Bytes().Header(1).Raw({0x0F}).I32(1).I32(2).Raw({3}).Str() + "a\xC3\xA9\x0B");
  ASSERT_TRUE(chars);
  EXPECT_EQ(std::get<std::vector<char32_t>>(Body<PrimitiveArray>(chars.Value(), 1).elements),
            (std::vector<char32_t>{U'a', U'\u00E9'}));
}

// A one-member class "C" whose member value is the given record bytes.
std::string WithMember(int binaryType, std::initializer_list<int> typeInfo, const std::string& value) {
  // The class record starts at byte 24, after the header and a 7-byte library record. That puts
  // the member's type code at byte 37 and its type information at 38. The value starts at 43 with
  // one byte of type information and at 42 with none, as the expected errors show.
  return Bytes().Header(1).Library(2, "L").Raw({0x05}).I32(1).Name("C").I32(1).Name("m").Raw({binaryType})
             .Raw(typeInfo).I32(2).Str() + value + "\x0B";
}

TEST(NrbfReader, RejectsMalformedStreamsWithOffsetAndReason) {
  // This run record has an int32 count, while the 0x0D record in RichStream has a count of one
  // byte.
  const std::string nullRun = Bytes().Raw({0x0E}).I32(3).Str();
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  // Offsets point at the field or record at fault. An array length sits at byte 22, after the
  // header, a type byte and an id. The huge array needs 2147483647 * 4 = 8589934588 bytes, which
  // has to be worked out in more than 32 bits and refused before memory is reserved for it. In the
  // inflating null run, 1000 elements take no bytes of their own, so they are measured against the
  // whole 32-byte stream.
  const Case cases[] = {
      {"empty input", "", "byte 0: record type needs 1 bytes, only 0 left"},
      {"no header", Bytes().Raw({0x0B}).Str(), "byte 0: stream starts with record type 11"},
      {"wrong version", Bytes().Raw({0x00}).I32(1).I32(-1).I32(2).I32(0).Raw({0x0B}).Str(),
       "byte 9: format version 2.0 is not 1.0"},
      {"no MessageEnd", Bytes().Header(1).Raw({0x06}).I32(1).Name("s").Str(), "byte 24: stream ends without MessageEnd"},
      {"unknown record type", Bytes().Header(1).Raw({0x63}).Str(), "byte 17: unknown record type 99"},
      {"BinaryArray", Bytes().Header(1).Raw({0x07}).Str(), "byte 17: record type 7 is not supported"},
      {"second header", Bytes().Header(1).Header(1).Str(), "byte 17: a second SerializationHeaderRecord"},
      {"negative array length", Bytes().Header(1).Raw({0x0F}).I32(1).I32(-1).Raw({8, 0x0B}).Str(),
       "byte 22: array length is negative (-1)"},
      {"huge array length", Bytes().Header(1).Raw({0x0F}).I32(1).I32(0x7FFFFFFF).Raw({8, 0x0B}).Str(),
       "byte 22: array length 2147483647 needs at least 8589934588 bytes, only 1 left"},
      {"negative member count", Bytes().Header(1).Raw({0x04}).I32(1).Name("C").I32(-5).Str(),
       "byte 24: member count is negative (-5)"},
      {"huge member count", Bytes().Header(1).Raw({0x04}).I32(1).Name("C").I32(1000).Raw({0x0B}).Str(),
       "byte 24: member count 1000 needs at least 1000 bytes"},
      {"string past the end", Bytes().Header(1).Raw({0x06}).I32(1).Raw({0x10}).Raw({'a', 0x0B}).Str(),
       "byte 22: string value needs 16 bytes, only 2 left"},
      {"string length of 6 bytes", Bytes().Header(1).Raw({0x06}).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).Str(),
       "byte 22: length of string value runs over 5 bytes"},
      {"string length over 2^31-1", Bytes().Header(1).Raw({0x06}).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).Str(),
       "byte 22: length of string value exceeds 2^31-1"},
      {"reference to nothing", WithMember(7, {8}, Bytes().Raw({0x09}).I32(42).Str()),
       "byte 43: reference to object 42, which the stream does not define"},
      {"duplicate object id", Bytes().Header(1).Raw({0x06}).I32(1).Name("a").Raw({0x06}).I32(1).Name("b").Raw({0x0B}).Str(),
       "byte 24: object id 1 defined twice"},
      {"undefined library", Bytes().Header(1).Raw({0x05}).I32(1).Name("C").I32(0).I32(9).Raw({0x0B}).Str(),
       "byte 28: class 'C' names library 9"},
      {"unknown ClassWithId layout", Bytes().Header(1).Raw({0x01}).I32(1).I32(5).Raw({0x0B}).Str(),
       "byte 17: ClassWithId uses the layout of object 5"},
      {"Boolean of 2", WithMember(0, {1}, "\x02"), "byte 43: Boolean value 2 is neither 0 nor 1"},
      {"String as a primitive type", WithMember(0, {18}, ""), "byte 38: member primitive type String holds no"},
      {"unknown binary type", WithMember(9, {}, ""), "byte 37: member 'm' has unknown binary type 9"},
      {"null run for a member", WithMember(2, {}, nullRun), "byte 42: a run of 3 nulls for member 'm'"},
      {"null run past the array end", Bytes().Header(1).Raw({0x10}).I32(1).I32(2).Str() + nullRun + "\x0B",
       "byte 26: a run of 3 nulls where 2 elements are left"},
      {"null run inflating a short stream", Bytes().Header(1).Raw({0x10}).I32(1).I32(1000).Raw({0x0E}).I32(1000).Raw({0x0B}).Str(),
       "byte 17: stream declares more values than its 32 bytes can hold"},
      {"member reference at the top", Bytes().Header(1).Raw({0x09}).I32(1).Raw({0x0B}).Str(),
       "byte 17: record type 9 stands outside any object"},
      {"missing root", Bytes().Header(4).Raw({0x06}).I32(1).Name("s").Raw({0x0B}).Str(),
       "byte 1: root object 4 is not in the stream"},
  };
  for (const Case& c : cases) {
    Result<Graph> read = Read(c.bytes);
    ASSERT_FALSE(read) << c.name;
    // Only the start of the message is compared, so an expected text may stop before the end of
    // the real one.
    EXPECT_EQ(read.Error().substr(0, c.error.size()), c.error) << c.name << ": " << read.Error();
  }
}

// Object members nested `depth` levels deep, each holding the next class inline.
std::string Nested(int depth) {
  Bytes bytes;
  bytes.Header(1).Library(2, "L");
  // Each class stops right before its member value, so the next class record becomes that value.
  // Ids run from 1 to depth.
  for (int i = 1; i <= depth; ++i) bytes.Raw({0x05}).I32(i).Name("N").I32(1).Name("next").Raw({2}).I32(2);
  // The innermost class has no members, which completes every open class at once. The stream
  // therefore holds depth + 1 objects.
  bytes.Raw({0x05}).I32(depth + 1).Name("N").I32(0).I32(2);
  return bytes.Raw({0x0B}).Str();
}

TEST(NrbfReader, BoundsTheNestingOfInlineObjects) {
  EXPECT_TRUE(Read(Nested(kMaxNesting)));
  Result<Graph> deep = Read(Nested(kMaxNesting + 1));
  ASSERT_FALSE(deep);
  EXPECT_NE(deep.Error().find("objects nest deeper than 32"), std::string::npos) << deep.Error();
  // Nesting this deep must come back as an error too, where recursion without a bound could
  // exhaust the stack.
  EXPECT_FALSE(Read(Nested(100000)));
}

TEST(NrbfReader, EveryTruncationFailsInsideTheInput) {
  const std::string stream = RichStream();
  // The full length is left out because it is valid. The longest cut lacks just the MessageEnd
  // byte.
  for (std::size_t length = 0; length < stream.size(); ++length) {
    Result<Graph> read = Read(std::string_view(stream).substr(0, length));
    ASSERT_FALSE(read) << "length " << length;
    EXPECT_EQ(read.Error().rfind("byte ", 0), 0u) << read.Error();
  }
}

TEST(NrbfReader, CorruptedAndRandomInputNeverMisbehaves) {
  // The fixed seed makes each run use the same inputs, so a failing round can be repeated.
  std::mt19937 random(7);
  const std::string stream = RichStream();
  auto checkError = [](const std::string& bytes) {
    Result<Graph> read = Read(bytes);
    // Success is allowed, since a changed byte may land in a plain value such as the score.
    if (read) return;
    // Skips "byte " and parses the digits up to the colon. A message of another form makes stoul
    // or substr throw, which fails the test.
    const std::size_t offset = std::stoul(read.Error().substr(5));
    // An offset equal to the size is valid: it means that the input ended where more was needed.
    EXPECT_LE(offset, bytes.size()) << read.Error();
  };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = stream;
    // Changes one to four bytes, depending on the round. Positions may repeat, and a new byte may
    // equal the old one.
    for (int flips = 1 + round % 4; flips > 0; --flips) {
      bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
    }
    checkError(bytes);
    std::string noise(random() % 200, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    checkError(noise);
    // The first 17 bytes are the valid header, so this noise gets read as records instead of
    // failing at the start of the stream.
    checkError(stream.substr(0, 17) + noise);
  }
}

}  // namespace
}  // namespace hc::nrbf
