#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/nrbf_format.h"

namespace hc::nrbf {

// The declared type of one member of a ClassWithMembersAndTypes record: a primitive or an
// array of primitives.
struct MemberDecl {
  std::string_view name;
  BinaryType binaryType = BinaryType::Primitive;  // Primitive or PrimitiveArray
  PrimitiveType primitiveType = PrimitiveType::Int32;
};

// Appends MS-NRBF records to a byte string, in the order they are called. The caller keeps
// the stream well formed: member values follow their class record in member order, and every
// MemberReference names an object written somewhere in the stream.
class Writer {
 public:
  void SerializationHeader(std::int32_t rootId, std::int32_t headerId = -1);
  void BinaryLibrary(std::int32_t libraryId, std::string_view name);
  void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                std::span<const MemberDecl> members, std::int32_t libraryId);
  void MemberReference(std::int32_t idRef);
  void ArraySinglePrimitive(std::int32_t objectId, std::span<const std::int32_t> values);
  void ArraySinglePrimitive(std::int32_t objectId, const std::vector<bool>& values);
  void MessageEnd();

  // Untagged member values of Primitive members.
  void Int32(std::int32_t value);
  void Boolean(bool value);

  const std::string& Bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  void Record(RecordType type);
  void Byte(std::uint8_t value);
  void LengthPrefixedString(std::string_view text);

  std::string bytes_;
};

}  // namespace hc::nrbf
