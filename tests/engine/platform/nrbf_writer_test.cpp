/*
 * Checks the NRBF writer at two levels: the exact bytes of its length prefix, and a whole stream
 * read back through the reader. The round trip mixes an array defined before the class that refers
 * to it with one defined after it, so references in both directions are covered.
 */
#include "engine/platform/nrbf_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/platform/nrbf_reader.h"

namespace hc::nrbf {
namespace {

TEST(NrbfWriter, LengthPrefixUsesSevenBitGroupsLowFirst) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  // 300 shows the scheme: its low seven bits are 0x2C, written as 0xAC with the continuation bit,
  // and 300 >> 7 leaves 0x02.
  const Case cases[] = {
      {0, std::string(1, '\x00')}, {1, "\x01"},           {127, "\x7F"},
      {128, "\x80\x01"},           {300, "\xAC\x02"},     {16383, "\xFF\x7F"},
      {16384, "\x80\x80\x01"},     {2097152, "\x80\x80\x80\x01"},
  };
  for (const Case& c : cases) {
    Writer out;
    out.BinaryLibrary(2, std::string(c.length, 'x'));
    const std::string& bytes = out.Bytes();
    // The 5 is the record type byte plus the int32 library id.
    ASSERT_EQ(bytes.size(), 5 + c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x0C\x02\x00\x00\x00", 5));
    EXPECT_EQ(bytes.substr(5, c.prefix.size()), c.prefix) << c.length;
  }
}

TEST(NrbfWriter, ReaderGetsBackWhatTheWriterWrote) {
  const std::string library(20000, 'L');
  const std::array<MemberDecl, 3> members{{
      {"counts", BinaryType::PrimitiveArray, PrimitiveType::Int32},
      {"level", BinaryType::Primitive, PrimitiveType::Int32},
      {"flags", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
  }};
  // The minimum is spelled as a subtraction because 2147483648 does not fit in a 32-bit int.
  const std::vector<std::int32_t> counts{0, -1, 2147483647, -2147483647 - 1};
  const std::vector<bool> flags{true, false, true};

  Writer out;
  out.SerializationHeader(1);
  out.BinaryLibrary(7, library);
  out.ArraySinglePrimitive(3, counts);
  out.ClassWithMembersAndTypes(1, "Record", members, 7);
  // From here the member values follow in declaration order: counts, level, flags.
  out.MemberReference(3);
  out.Int32(-123456);
  out.MemberReference(4);
  out.ArraySinglePrimitive(4, flags);
  out.MessageEnd();
  Result<Graph> read = Read(out.Bytes() + "bytes after MessageEnd are not read");
  ASSERT_TRUE(read) << read.Error();
  const Graph& graph = read.Value();
  EXPECT_EQ(graph.libraries.at(7), library);
  const ClassObject& root = *graph.RootClass("Record").Value();
  EXPECT_EQ(std::get<std::int32_t>(std::get<Primitive>(*root.Member("level")).value), -123456);
  const auto& countArray = std::get<PrimitiveArray>(graph.Find(3)->body);
  EXPECT_EQ(std::get<std::vector<std::int32_t>>(countArray.elements), counts);
  const auto& flagArray = std::get<PrimitiveArray>(graph.Find(4)->body);
  EXPECT_EQ(std::get<std::vector<bool>>(flagArray.elements), flags);
}

}  // namespace
}  // namespace hc::nrbf
