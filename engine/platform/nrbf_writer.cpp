/*
 * Builds an MS-NRBF stream by appending bytes to one string that every method shares. Each record
 * method writes its type byte through Record, then its fields through Int32, Byte and
 * LengthPrefixedString, all of which end in bytes_. Nothing is buffered or reordered, so call
 * order is stream order: header first, MessageEnd last.
 */
#include "engine/platform/nrbf_writer.h"

#include <limits>
#include <stdexcept>

namespace hc::nrbf {

void Writer::SerializationHeader(std::int32_t rootId, std::int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);  // MajorVersion
  Int32(0);  // MinorVersion
}

void Writer::BinaryLibrary(std::int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  LengthPrefixedString(name);
}

void Writer::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const MemberDecl> members, std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  LengthPrefixedString(className);
  Int32(static_cast<std::int32_t>(members.size()));
  // Three passes, because the format groups by field, not by member: members a and b give name a,
  // name b, type a, type b, primitive a, primitive b. Primitive and PrimitiveArray both need the
  // last byte, so it is written unconditionally.
  for (const MemberDecl& member : members) LengthPrefixedString(member.name);
  for (const MemberDecl& member : members) Byte(static_cast<std::uint8_t>(member.binaryType));
  for (const MemberDecl& member : members) Byte(static_cast<std::uint8_t>(member.primitiveType));
  Int32(libraryId);
}

void Writer::MemberReference(std::int32_t idRef) {
  Record(RecordType::MemberReference);
  Int32(idRef);
}

void Writer::ArraySinglePrimitive(std::int32_t objectId, std::span<const std::int32_t> values) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(static_cast<std::int32_t>(values.size()));
  Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
  for (std::int32_t value : values) Int32(value);
}

// Elements take a whole byte each; a span cannot view the packed bits of std::vector<bool>, hence
// this overload.
void Writer::ArraySinglePrimitive(std::int32_t objectId, const std::vector<bool>& values) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(static_cast<std::int32_t>(values.size()));
  Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
  for (bool value : values) Boolean(value);
}

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

void Writer::Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Low byte first whatever the host's byte order: 258 becomes 02 01 00 00, and -1 becomes FF FF
  // FF FF.
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
}

void Writer::Boolean(bool value) { Byte(value ? 1 : 0); }

void Writer::Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

void Writer::Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

void Writer::LengthPrefixedString(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("MS-NRBF strings hold at most 2^31-1 bytes");
  }
  std::size_t length = text.size();
  // Seven bits per byte, lowest group first, with the high bit set while more follow: 300 becomes
  // AC 02. Testing at the end gives empty text its single 0 byte.
  do {
    const auto group = static_cast<std::uint8_t>(length & 0x7F);
    length >>= 7;
    Byte(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
  } while (length != 0);
  bytes_.append(text);
}

}  // namespace hc::nrbf
