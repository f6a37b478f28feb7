/*
 * Converts curves to and from JSON, one array per key. Write emits four entries for each key; Read
 * also takes the two-entry form, checks the shape strictly and reports failures as FieldError with
 * the index of the bad key.
 */
#include "engine/anim/animation_curve_codec.h"

#include <cmath>
#include <limits>
#include <string>

namespace hc {

namespace {

constexpr const char* kKeyShape = "a key [time, value] or [time, value, inTangent, outTangent]";

nlohmann::json WriteTangent(float t) {
  // JSON numbers cannot hold infinity, so step tangents travel as strings that ReadTangent turns
  // back.
  if (std::isfinite(t)) return detail::ShortestFloat(t);
  return t > 0 ? "Infinity" : "-Infinity";
}

float ReadTangent(const nlohmann::json& j) {
  if (j.is_number()) return j.get<float>();
  if (j == "Infinity") return std::numeric_limits<float>::infinity();
  if (j == "-Infinity") return -std::numeric_limits<float>::infinity();
  detail::ThrowFieldError("a tangent (a number, \"Infinity\" or \"-Infinity\")", j);
}

Keyframe ReadKey(const nlohmann::json& j) {
  // Three entries are refused too: tangents come as a pair or not at all.
  if (!j.is_array() || (j.size() != 2 && j.size() != 4)) detail::ThrowFieldError(kKeyShape, j);
  if (!j[0].is_number() || !j[1].is_number()) detail::ThrowFieldError(kKeyShape, j);
  Keyframe k{j[0].get<float>(), j[1].get<float>(), 0, 0};
  if (j.size() == 4) {
    k.inTangent = ReadTangent(j[2]);
    k.outTangent = ReadTangent(j[3]);
  }
  return k;
}

}  // namespace

nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
  nlohmann::json keys = nlohmann::json::array();
  for (const Keyframe& k : curve.keys())
    keys.push_back({detail::ShortestFloat(k.time), detail::ShortestFloat(k.value), WriteTangent(k.inTangent), WriteTangent(k.outTangent)});
  return {{"keys", keys}};
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& curve,
                                      FieldContext&) {
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
    detail::ThrowFieldError("a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "keys") throw FieldError("unknown curve entry \"" + it.key() + "\"");
  const nlohmann::json& list = j["keys"];
  std::vector<Keyframe> keys;
  keys.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Adds the key's place to the message, so a bad third key reads ".keys[2]: ...", ready for a
    // caller to put its own path in front.
    try {
      keys.push_back(ReadKey(list[i]));
    } catch (const FieldError& e) {
      throw FieldError(".keys[" + std::to_string(i) + "]: " + e.what());
    }
  }
  // Assigned after the whole list has parsed, so a failed read leaves the curve as it was.
  curve = AnimationCurve(std::move(keys));
}

}  // namespace hc
