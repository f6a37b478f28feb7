#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/platform/nrbf_format.h"
#include "engine/platform/status.h"

// The objects an MS-NRBF stream describes, as the reader hands them out. Every object that a
// record defines, inline or at the top level, lives in Graph::objects under its object id; a
// member or element that holds an object holds a Reference to that id.
namespace hc::nrbf {

// One primitive value. Char is the decoded code point; Decimal is its text; TimeSpan and
// DateTime keep their raw 64-bit form.
using PrimitiveValue = std::variant<bool, std::uint8_t, std::int8_t, char32_t, std::int16_t, std::uint16_t,
                                    std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                                    std::string>;

// The elements of a primitive array, stored by their C++ type (same order as PrimitiveValue).
using PrimitiveElements =
    std::variant<std::vector<bool>, std::vector<std::uint8_t>, std::vector<std::int8_t>, std::vector<char32_t>,
                 std::vector<std::int16_t>, std::vector<std::uint16_t>, std::vector<std::int32_t>,
                 std::vector<std::uint32_t>, std::vector<std::int64_t>, std::vector<std::uint64_t>,
                 std::vector<float>, std::vector<double>, std::vector<std::string>>;

struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  PrimitiveValue value;
};

struct Null {};

struct Reference {
  std::int32_t id = 0;
};

// A class member or an array element.
using Value = std::variant<Null, Primitive, Reference>;

struct MemberInfo {
  std::string name;
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // for Primitive and PrimitiveArray members
  std::string className;                               // for SystemClass and Class members
};

// A class layout; shared by every object that a ClassWithId record stamps out of it.
struct ClassInfo {
  std::string name;
  std::int32_t libraryId = 0;  // 0 for system classes
  bool hasMemberTypes = false;
  std::vector<MemberInfo> members;
};

struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;  // in member order

  const std::string& Name() const { return info->name; }
  // The value of the member called `name`, or nullptr.
  const Value* Member(std::string_view name) const;
};

struct PrimitiveArray {
  PrimitiveType type = PrimitiveType::Int32;
  PrimitiveElements elements;
};

struct StringObject {
  std::string value;
};

// ArraySingleObject or ArraySingleString.
struct ObjectArray {
  BinaryType elementType = BinaryType::Object;
  std::vector<Value> elements;
};

struct Object {
  std::size_t offset = 0;  // of the record that defined it
  std::variant<ClassObject, PrimitiveArray, StringObject, ObjectArray> body;
};

struct Graph {
  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, std::string> libraries;
  std::unordered_map<std::int32_t, Object> objects;

  const Object* Find(std::int32_t id) const;
  const Object* Root() const;
  // The root as a class object named `className`; an error at the root's record otherwise.
  Result<const ClassObject*> RootClass(std::string_view className) const;
};

}  // namespace hc::nrbf
