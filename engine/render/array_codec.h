/*
 * Converts a std::array to and from a JSON list by passing each element to its own type's
 * FieldCodec.
 */
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/field_codec.h"

namespace hc {

// A fixed-size array is written as a list of exactly N values.
template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
  static nlohmann::json Write(const std::array<T, N>& a) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& e : a) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
  static void Read(const nlohmann::json& j, std::array<T, N>& a, FieldContext& ctx) {
    if (!j.is_array() || j.size() != N)
      detail::ThrowFieldError("a list of " + std::to_string(N), j);
    // Elements are read into a copy, so a bad one throws before `a` is touched.
    std::array<T, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
      try {
        FieldCodec<T>::Read(j[i], out[i], ctx);
      } catch (const FieldError& e) {
        // Prefixes the index; nested arrays build a path such as "[1] [0] ...".
        throw FieldError("[" + std::to_string(i) + "] " + e.what());
      }
    }
    a = out;
  }
};

}  // namespace hc
