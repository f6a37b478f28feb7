#pragma once

#include <typeindex>

namespace hc {

struct TypeInfo;

// The registered type of a C++ component class, or null when it was never registered.
const TypeInfo* FindTypeInfo(std::type_index type);

template <class T>
const TypeInfo* TypeOf() {
  return FindTypeInfo(typeid(T));
}

}  // namespace hc
