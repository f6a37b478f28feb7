/*
 * Decodes an MS-NRBF byte stream, the .NET binary serialization format, into a Graph of objects
 * keyed by id. Read runs a Parser once over the bytes: it checks the header, then takes records
 * until MessageEnd, reading fields through the Cursor and storing objects with Define. Members and
 * elements may be records themselves, so Instance and ObjectArrayRecord recurse through
 * ValueRecord and pass the depth along. Class layouts and references gather in side tables, and
 * the references are checked once the last record is in. Bad input throws a Failure, which Read
 * turns into an error result.
 */
#include "engine/platform/nrbf_reader.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace hc::nrbf {
namespace {

// Carries a parse error out through any depth of recursion; offset is the byte the message names.
struct Failure {
  std::size_t offset;
  std::string what;
};

[[noreturn]] void Fail(std::size_t at, std::string what) { throw Failure{at, std::move(what)}; }

const char* Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  return "?";
}

// Fewest bytes one value of the type takes on the wire.
std::size_t MinEncodedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Boolean, Byte, SByte and Char take at least one byte, and a Decimal at least its length
    // byte.
    default: return 1;
  }
}

// Calls f with std::type_identity of the C++ type that holds values of `type`.
template <typename F>
decltype(auto) WithStorageType(PrimitiveType type, std::size_t at, F&& f) {
  // Each case may instantiate f with another type, yet all must return the same type for
  // decltype(auto), so callers give their lambdas an explicit return type.
  switch (type) {
    case PrimitiveType::Boolean: return f(std::type_identity<bool>{});
    case PrimitiveType::Byte: return f(std::type_identity<std::uint8_t>{});
    case PrimitiveType::SByte: return f(std::type_identity<std::int8_t>{});
    case PrimitiveType::Char: return f(std::type_identity<char32_t>{});
    case PrimitiveType::Int16: return f(std::type_identity<std::int16_t>{});
    case PrimitiveType::UInt16: return f(std::type_identity<std::uint16_t>{});
    case PrimitiveType::Int32: return f(std::type_identity<std::int32_t>{});
    case PrimitiveType::UInt32: return f(std::type_identity<std::uint32_t>{});
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return f(std::type_identity<std::int64_t>{});
    case PrimitiveType::UInt64: return f(std::type_identity<std::uint64_t>{});
    case PrimitiveType::Single: return f(std::type_identity<float>{});
    case PrimitiveType::Double: return f(std::type_identity<double>{});
    case PrimitiveType::Decimal: return f(std::type_identity<std::string>{});
    case PrimitiveType::Null:
    case PrimitiveType::String: break;
  }
  Fail(at, fmt::format("primitive type {} holds no value", Name(type)));
}

// Bounds-checked little-endian reads over the input.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  std::size_t Size() const { return bytes_.size(); }

  // pos_ never passes the end, so Remaining cannot wrap; comparing n with it also avoids the
  // overflow that pos_ + n could have.
  void Need(std::size_t n, std::string_view what) const {
    if (n > Remaining()) Fail(pos_, fmt::format("{} needs {} bytes, only {} left", what, n, Remaining()));
  }

  std::uint8_t Byte(std::string_view what) {
    Need(1, what);
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }

  template <typename T>
  T Unsigned(std::string_view what) {
    static_assert(std::is_unsigned_v<T>);
    Need(sizeof(T), what);
    std::uint64_t v = 0;
    // Built byte by byte, so the result does not depend on the host's byte order: 0x34 0x12 gives
    // 0x34 | 0x12 << 8 = 0x1234.
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      v |= std::uint64_t{static_cast<std::uint8_t>(bytes_[pos_ + i])} << (8 * i);
    }
    pos_ += sizeof(T);
    return static_cast<T>(v);
  }

  std::int32_t Int32(std::string_view what) { return static_cast<std::int32_t>(Unsigned<std::uint32_t>(what)); }

  // A count read at `at`, of items that take at least `minBytesEach` bytes each.
  void CheckCount(std::size_t at, std::string_view what, std::int32_t n, std::size_t minBytesEach) const {
    // A negative count must be refused before the cast, which would make it a huge size_t. The
    // rest ties the count to the bytes left: 1000 items of 4 bytes need 4000 bytes still unread.
    if (n < 0) Fail(at, fmt::format("{} is negative ({})", what, n));
    const std::size_t needed = static_cast<std::size_t>(n) * minBytesEach;
    if (needed > Remaining()) {
      Fail(at, fmt::format("{} {} needs at least {} bytes, only {} left", what, n, needed, Remaining()));
    }
  }

  std::int32_t Count(std::string_view what, std::size_t minBytesEach) {
    const std::size_t at = pos_;
    const std::int32_t n = Int32(what);
    CheckCount(at, what, n, minBytesEach);
    return n;
  }

  // LengthPrefixedString: the length in 7-bit groups, low group first, at most 5 bytes.
  std::string String(std::string_view what) {
    const std::size_t at = pos_;
    std::uint64_t length = 0;
    // Each byte gives 7 bits and its top bit says whether another follows: 0xAC 0x02 is 0x2C + (2
    // << 7) = 300. Five groups make at most 35 bits, so the shift stays within 64 bits.
    for (int i = 0;; ++i) {
      if (i == 5) Fail(at, fmt::format("length of {} runs over 5 bytes", what));
      const std::uint8_t b = Byte(what);
      length |= std::uint64_t{b & 0x7Fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      Fail(at, fmt::format("length of {} exceeds 2^31-1", what));
    }
    if (length > Remaining()) {
      Fail(at, fmt::format("{} needs {} bytes, only {} left", what, length, Remaining()));
    }
    std::string text(bytes_.substr(pos_, length));
    pos_ += length;
    return text;
  }

  // One character in UTF-8.
  char32_t Char(std::string_view what) {
    const std::size_t at = pos_;
    const std::uint8_t lead = Byte(what);
    // Below 0x80 the byte is the character. Otherwise the lead byte's high bits tell how many
    // bytes follow, and each adds 6 bits: 0xE2 0x82 0xAC gives 2, then 130, then 8364 (U+20AC).
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07u;
    } else {
      Fail(at, fmt::format("{} starts with byte 0x{:02x}, not a UTF-8 lead byte", what, lead));
    }
    for (int i = 0; i < extra; ++i) {
      const std::uint8_t b = Byte(what);
      if ((b & 0xC0) != 0x80) Fail(at, fmt::format("{} is a truncated UTF-8 sequence", what));
      cp = (cp << 6) | (b & 0x3Fu);
    }
    return cp;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Picks the decoding by the storage type T, not by `type`, which only names the integer in an
// error. TimeSpan and DateTime therefore read as plain 64-bit integers. Single and Double take
// their bits unchanged from an integer read.
template <typename T>
T ReadOne(Cursor& in, PrimitiveType type) {
  if constexpr (std::is_same_v<T, bool>) {
    const std::size_t at = in.Offset();
    const std::uint8_t b = in.Byte("Boolean");
    if (b > 1) Fail(at, fmt::format("Boolean value {} is neither 0 nor 1", b));
    return b == 1;
  } else if constexpr (std::is_same_v<T, char32_t>) {
    return in.Char("Char");
  } else if constexpr (std::is_same_v<T, std::string>) {
    return in.String("Decimal");
  } else if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<float>(in.Unsigned<std::uint32_t>("Single"));
  } else if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<double>(in.Unsigned<std::uint64_t>("Double"));
  } else {
    return static_cast<T>(in.Unsigned<std::make_unsigned_t<T>>(Name(type)));
  }
}

// What a record amounts to where it stands.
struct LibraryItem {};
// An object was defined here; it already lives in the graph, and a member or element in this spot
// becomes a reference to its id.
struct DefinedItem {
  std::int32_t id;
};
// One record may stand for several null elements, so a run has a length; a single ObjectNull is a
// run of 1.
struct NullRun {
  std::int32_t count;
};
using Item = std::variant<LibraryItem, DefinedItem, Reference, NullRun, Primitive>;

// Holds the state of one parse. Run moves the graph out at the end, so a Parser serves for a
// single call.
class Parser {
 public:
  explicit Parser(std::string_view bytes) : in_(bytes), valueBudget_(bytes.size()) {}

  Graph Run() {
    Header();
    for (;;) {
      const std::size_t at = in_.Offset();
      if (in_.Remaining() == 0) Fail(at, "stream ends without MessageEnd");
      const auto type = static_cast<RecordType>(in_.Byte("record type"));
      if (type == RecordType::MessageEnd) break;
      const Item item = Record(type, at, 0);
      // A bare primitive, null or reference has no owner at the top level; only libraries and
      // objects may stand here.
      if (!std::holds_alternative<LibraryItem>(item) && !std::holds_alternative<DefinedItem>(item)) {
        Fail(at, fmt::format("record type {} stands outside any object", static_cast<int>(type)));
      }
    }
    // References may point forward to objects defined later, so they can be checked only now; each
    // keeps the offset of its record for the message.
    for (const auto& [id, at] : references_) {
      if (!graph_.objects.contains(id)) Fail(at, fmt::format("reference to object {}, which the stream does not define", id));
    }
    // 1 is the offset of RootId, right after the header's record type byte.
    if (graph_.Root() == nullptr) Fail(1, fmt::format("root object {} is not in the stream", graph_.rootId));
    return std::move(graph_);
  }

 private:
  void Header() {
    const auto type = in_.Byte("record type");
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail(0, fmt::format("stream starts with record type {}, not a SerializationHeaderRecord", type));
    }
    graph_.rootId = in_.Int32("RootId");
    in_.Int32("HeaderId");
    const std::size_t versionAt = in_.Offset();
    const std::int32_t major = in_.Int32("MajorVersion");
    const std::int32_t minor = in_.Int32("MinorVersion");
    if (major != 1 || minor != 0) Fail(versionAt, fmt::format("format version {}.{} is not 1.0", major, minor));
  }

  Item Record(RecordType type, std::size_t at, int depth) {
    switch (type) {
      case RecordType::BinaryLibrary: Library(at); return LibraryItem{};
      case RecordType::ClassWithId: return DefinedItem{ClassWithId(at, depth)};
      case RecordType::SystemClassWithMembers: return DefinedItem{ClassRecord(at, depth, true, false)};
      case RecordType::ClassWithMembers: return DefinedItem{ClassRecord(at, depth, false, false)};
      case RecordType::SystemClassWithMembersAndTypes: return DefinedItem{ClassRecord(at, depth, true, true)};
      case RecordType::ClassWithMembersAndTypes: return DefinedItem{ClassRecord(at, depth, false, true)};
      case RecordType::BinaryObjectString: {
        const std::int32_t id = in_.Int32("ObjectId");
        Define(id, at, StringObject{in_.String("string value")});
        return DefinedItem{id};
      }
      case RecordType::ArraySinglePrimitive: return DefinedItem{PrimitiveArrayRecord(at, depth)};
      case RecordType::ArraySingleObject: return DefinedItem{ObjectArrayRecord(at, depth, BinaryType::Object)};
      case RecordType::ArraySingleString: return DefinedItem{ObjectArrayRecord(at, depth, BinaryType::String)};
      case RecordType::MemberPrimitiveTyped: {
        const PrimitiveType valueType = ValueType("MemberPrimitiveTyped type");
        return Primitive{valueType, ReadPrimitive(valueType)};
      }
      case RecordType::MemberReference: {
        const Reference ref{in_.Int32("IdRef")};
        references_.emplace_back(ref.id, at);
        return ref;
      }
      case RecordType::ObjectNull: return NullRun{1};
      case RecordType::ObjectNullMultiple256: return NullRun{NullCount(in_.Byte("NullCount"), at)};
      case RecordType::ObjectNullMultiple: return NullRun{NullCount(in_.Int32("NullCount"), at)};
      case RecordType::SerializedStreamHeader: Fail(at, "a second SerializationHeaderRecord");
      case RecordType::MessageEnd: Fail(at, "MessageEnd inside an object");
      case RecordType::BinaryArray:
      case RecordType::MethodCall:
      case RecordType::MethodReturn:
        Fail(at, fmt::format("record type {} is not supported", static_cast<int>(type)));
    }
    Fail(at, fmt::format("unknown record type {}", static_cast<int>(type)));
  }

  // A record where a member or element value stands; BinaryLibrary records may come first.
  Item ValueRecord(int depth) {
    // Library records are taken in a loop rather than by recursion, so a long row of them adds no
    // depth.
    for (;;) {
      const std::size_t at = in_.Offset();
      const auto type = static_cast<RecordType>(in_.Byte("record type"));
      Item item = Record(type, at, depth);
      if (!std::holds_alternative<LibraryItem>(item)) return item;
    }
  }

  void Library(std::size_t at) {
    const std::int32_t id = in_.Int32("LibraryId");
    if (!graph_.libraries.emplace(id, in_.String("library name")).second) {
      Fail(at, fmt::format("library id {} defined twice", id));
    }
  }

  // Reads a class record that brings its own layout, then the object that comes with it. The
  // fields have a fixed order: id, name, member names, member types if `typed`, library id unless
  // `system`, then the values.
  std::int32_t ClassRecord(std::size_t at, int depth, bool system, bool typed) {
    const std::int32_t id = in_.Int32("ObjectId");
    auto info = std::make_shared<ClassInfo>();
    info->name = in_.String("class name");
    // Each name takes at least its length byte, so a member count beyond the bytes left fails
    // before the resize.
    info->members.resize(static_cast<std::size_t>(in_.Count("member count", 1)));
    for (MemberInfo& member : info->members) member.name = in_.String("member name");
    info->hasMemberTypes = typed;
    if (typed) MemberTypes(*info);
    if (!system) {
      const std::size_t libraryAt = in_.Offset();
      info->libraryId = in_.Int32("LibraryId");
      if (!graph_.libraries.contains(info->libraryId)) {
        Fail(libraryAt, fmt::format("class '{}' names library {}, which no earlier BinaryLibrary defines", info->name,
                                    info->libraryId));
      }
    }
    // Registered before the values are read, so a nested object of the same class can already use
    // this layout, as in a linked list whose nodes hold the next node inline.
    if (!metadata_.emplace(id, info).second) Fail(at, fmt::format("object id {} defined twice", id));
    return Instance(id, at, std::move(info), depth);
  }

  // Only ids of full class records are in metadata_, so the id of an object made here cannot serve
  // as a MetadataId later. The layout is shared, not copied.
  std::int32_t ClassWithId(std::size_t at, int depth) {
    const std::int32_t id = in_.Int32("ObjectId");
    const std::int32_t metadataId = in_.Int32("MetadataId");
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) {
      Fail(at, fmt::format("ClassWithId uses the layout of object {}, which no earlier class record defines", metadataId));
    }
    return Instance(id, at, it->second, depth);
  }

  void MemberTypes(ClassInfo& info) {
    in_.Need(info.members.size(), "member binary types");
    // The stream lists all the type bytes first and the details after them in the same order, so
    // two passes are needed. For members of type Primitive, Class and Primitive that is three
    // bytes, then a primitive type, a class name with a library id, and a primitive type.
    for (MemberInfo& member : info.members) {
      const std::size_t at = in_.Offset();
      const std::uint8_t b = in_.Byte("binary type");
      if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        Fail(at, fmt::format("member '{}' has unknown binary type {}", member.name, b));
      }
      member.binaryType = static_cast<BinaryType>(b);
    }
    for (MemberInfo& member : info.members) {
      switch (member.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: member.primitiveType = ValueType("member primitive type"); break;
        case BinaryType::SystemClass: member.className = in_.String("member class name"); break;
        case BinaryType::Class:
          member.className = in_.String("member class name");
          // Read to reach the next member's details; the id is not kept.
          in_.Int32("member LibraryId");
          break;
        default: break;
      }
    }
  }

  std::int32_t Instance(std::int32_t id, std::size_t at, std::shared_ptr<const ClassInfo> info, int depth) {
    // Depth and budget are checked before values are reserved or read. A top-level object has
    // depth 0, and each level of members or elements adds 1.
    CheckDepth(at, depth);
    Charge(info->members.size(), at);
    ClassObject object{std::move(info), {}};
    object.values.reserve(object.info->members.size());
    for (const MemberInfo& member : object.info->members) {
      // A member declared primitive is stored as bare bytes with no record type in front; without
      // member types, each value is a full record.
      if (object.info->hasMemberTypes && member.binaryType == BinaryType::Primitive) {
        object.values.emplace_back(Primitive{member.primitiveType, ReadPrimitive(member.primitiveType)});
        continue;
      }
      const std::size_t valueAt = in_.Offset();
      const Item item = ValueRecord(depth + 1);
      if (const auto* run = std::get_if<NullRun>(&item)) {
        // A member is a single slot, so a longer run would spill over into the next members.
        if (run->count != 1) Fail(valueAt, fmt::format("a run of {} nulls for member '{}'", run->count, member.name));
        object.values.emplace_back(Null{});
      } else {
        object.values.push_back(AsValue(item));
      }
    }
    Define(id, at, std::move(object));
    return id;
  }

  std::int32_t PrimitiveArrayRecord(std::size_t at, int depth) {
    CheckDepth(at, depth);
    const std::int32_t id = in_.Int32("ObjectId");
    const std::size_t lengthAt = in_.Offset();
    // The element type follows the length, and the smallest size depends on it, so the count is
    // checked only after both are read: 3 Doubles need 24 bytes.
    const std::int32_t length = in_.Int32("array length");
    const PrimitiveType type = ValueType("array element type");
    in_.CheckCount(lengthAt, "array length", length, MinEncodedSize(type));
    Charge(static_cast<std::size_t>(length), at);
    PrimitiveElements elements = WithStorageType(type, at, [&](auto tag) -> PrimitiveElements {
      using T = typename decltype(tag)::type;
      std::vector<T> values;
      values.reserve(static_cast<std::size_t>(length));
      for (std::int32_t i = 0; i < length; ++i) values.push_back(ReadOne<T>(in_, type));
      return values;
    });
    Define(id, at, PrimitiveArray{type, std::move(elements)});
    return id;
  }

  std::int32_t ObjectArrayRecord(std::size_t at, int depth, BinaryType elementType) {
    CheckDepth(at, depth);
    const std::int32_t id = in_.Int32("ObjectId");
    // Zero bytes per item, because one null run can fill many elements; the count is bounded by
    // Charge instead, which must come before the reserve.
    const std::int32_t length = in_.Count("array length", 0);
    Charge(static_cast<std::size_t>(length), at);
    ObjectArray array{elementType, {}};
    array.elements.reserve(static_cast<std::size_t>(length));
    // The loop counts elements, not records: a length of 5 may be one string, a run of 3 nulls and
    // one reference.
    while (array.elements.size() < static_cast<std::size_t>(length)) {
      const std::size_t elementAt = in_.Offset();
      const Item item = ValueRecord(depth + 1);
      if (const auto* run = std::get_if<NullRun>(&item)) {
        const std::size_t left = static_cast<std::size_t>(length) - array.elements.size();
        // Without this a run could push the array past its declared length, which is all that
        // Charge has counted.
        if (static_cast<std::size_t>(run->count) > left) {
          Fail(elementAt, fmt::format("a run of {} nulls where {} elements are left", run->count, left));
        }
        array.elements.insert(array.elements.end(), static_cast<std::size_t>(run->count), Null{});
      } else {
        array.elements.push_back(AsValue(item));
      }
    }
    Define(id, at, std::move(array));
    return id;
  }

  // Callers must deal with NullRun first, since std::get throws std::bad_variant_access for it.
  // LibraryItem does not arrive, as ValueRecord passes over it.
  static Value AsValue(const Item& item) {
    if (const auto* defined = std::get_if<DefinedItem>(&item)) return Reference{defined->id};
    if (const auto* ref = std::get_if<Reference>(&item)) return *ref;
    return std::get<Primitive>(item);
  }

  PrimitiveValue ReadPrimitive(PrimitiveType type) {
    return WithStorageType(type, in_.Offset(),
                           [&](auto tag) -> PrimitiveValue { return ReadOne<typename decltype(tag)::type>(in_, type); });
  }

  // A primitive type that carries a value (not Null or String).
  PrimitiveType ValueType(std::string_view what) {
    const std::size_t at = in_.Offset();
    const std::uint8_t b = in_.Byte(what);
    // Unlisted bytes are refused before the cast, so the switches on the type get known values; 4
    // is a gap in the range.
    const bool known = b >= 1 && b <= static_cast<std::uint8_t>(PrimitiveType::String) && b != 4;
    if (!known) Fail(at, fmt::format("{} {} is unknown", what, b));
    const auto type = static_cast<PrimitiveType>(b);
    if (type == PrimitiveType::Null || type == PrimitiveType::String) {
      Fail(at, fmt::format("{} {} holds no primitive value", what, Name(type)));
    }
    return type;
  }

  // Takes 64 bits so that both the byte and the Int32 form fit, and the cast back loses nothing. A
  // run of 0 is refused since it would stand for no value.
  static std::int32_t NullCount(std::int64_t count, std::size_t at) {
    if (count < 1) Fail(at, fmt::format("null run of {}", count));
    return static_cast<std::int32_t>(count);
  }

  void CheckDepth(std::size_t at, int depth) const {
    if (depth > kMaxNesting) Fail(at, fmt::format("objects nest deeper than {}", kMaxNesting));
  }

  // Every member and element costs one unit of a budget as large as the input, so runs of nulls
  // cannot blow a short stream up into a huge graph.
  void Charge(std::size_t values, std::size_t at) {
    // Compared before subtracting, so the unsigned budget cannot wrap. A 100-byte stream with an
    // array of 60 nulls has 40 units left, and a second such array fails.
    if (values > valueBudget_) {
      Fail(at, fmt::format("stream declares more values than its {} bytes can hold", in_.Size()));
    }
    valueBudget_ -= values;
  }

  template <typename Body>
  void Define(std::int32_t id, std::size_t at, Body body) {
    if (!graph_.objects.emplace(id, Object{at, std::move(body)}).second) {
      Fail(at, fmt::format("object id {} defined twice", id));
    }
  }

  Cursor in_;
  std::size_t valueBudget_;
  Graph graph_;
  // Layouts by the object id of the class record that brought them.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  // Target id and the offset of the referring record.
  std::vector<std::pair<std::int32_t, std::size_t>> references_;
};

}  // namespace

Result<Graph> Read(std::string_view bytes) {
  try {
    // Only Failure becomes an error result; other exceptions, such as std::bad_alloc, pass through
    // to the caller.
    return Parser(bytes).Run();
  } catch (const Failure& failure) {
    return Result<Graph>::Failure(fmt::format("byte {}: {}", failure.offset, failure.what));
  }
}

}  // namespace hc::nrbf
