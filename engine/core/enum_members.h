#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace hc {

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

// An enumeration used as a field declares its members next to it, found by argument lookup:
//   constexpr auto MembersOf(FillMethod) {
//     return std::to_array<EnumMember<FillMethod>>({{FillMethod::Horizontal, "Horizontal"}, ...});
//   }
// Scene data then takes a member's name or its value, and nothing else.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
  { MembersOf(e).size() } -> std::convertible_to<std::size_t>;
  { MembersOf(e)[0] } -> std::convertible_to<EnumMember<E>>;
};

// The declared name of a value; empty for a value outside the enumeration.
template <DescribedEnum E>
constexpr std::string_view NameOf(E value) {
  for (const auto& m : MembersOf(value))
    if (m.value == value) return m.name;
  return {};
}

// "one of Horizontal (0), Vertical (1)", for messages.
template <DescribedEnum E>
std::string ListOfMembers() {
  std::string out = "one of ";
  const char* separator = "";
  for (const auto& m : MembersOf(E{})) {
    out += separator + std::string(m.name) + " (" +
           std::to_string(static_cast<long long>(m.value)) + ")";
    separator = ", ";
  }
  return out;
}

}  // namespace hc
