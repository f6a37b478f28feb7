#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/enum_members.h"
#include "engine/core/field_describer.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace hc {

class GameObject;

// A field value that cannot be read; the scene loader adds the file and the place.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// FieldCodec<T> (declared in field_describer.h) is specialised here for the basic types; other
// modules add specialisations for their own types (clips, curves, ...).

namespace detail {
[[noreturn]] void ThrowFieldError(const std::string& what, const nlohmann::json& got);
// A float as the shortest decimal that reads back as the same float: 0.02f is written 0.02.
nlohmann::json ShortestFloat(float v);
// An object's path as references are written: from its scene root, or "./..." from the root of
// the tree being copied while a RelativePathScope is open.
std::string PathOfObject(const GameObject* go);
GameObject* ResolveObjectPath(const std::string& path, FieldContext& ctx);
template <class T>
T* ComponentOn(GameObject* go);
}  // namespace detail

// While open, references to objects inside `root`'s tree are written relative to it, so a copy
// of the tree points at its own objects.
class RelativePathScope {
 public:
  explicit RelativePathScope(const GameObject* root);
  ~RelativePathScope();
  RelativePathScope(const RelativePathScope&) = delete;
  RelativePathScope& operator=(const RelativePathScope&) = delete;

 private:
  const GameObject* previous_;
};

template <>
struct FieldCodec<bool> {
  static nlohmann::json Write(bool v) { return v; }
  static void Read(const nlohmann::json& j, bool& v, FieldContext&) {
    if (!j.is_boolean()) detail::ThrowFieldError("a boolean", j);
    v = j.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static nlohmann::json Write(T v) { return v; }
  static void Read(const nlohmann::json& j, T& v, FieldContext&) {
    // JSON numbers above the int64 range are kept unsigned; both kinds answer is_number_integer.
    if (j.is_number_unsigned()) {
      auto value = j.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        detail::ThrowFieldError("an integer in range", j);
      v = static_cast<T>(value);
      return;
    }
    if (j.is_number_integer()) {
      auto value = j.get<std::int64_t>();
      if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (value > 0 && static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max()))
        detail::ThrowFieldError("an integer in range", j);
      v = static_cast<T>(value);
      return;
    }
    detail::ThrowFieldError("an integer", j);
  }
};

template <>
struct FieldCodec<float> {
  static nlohmann::json Write(float v) { return detail::ShortestFloat(v); }
  static void Read(const nlohmann::json& j, float& v, FieldContext&) {
    if (!j.is_number()) detail::ThrowFieldError("a number", j);
    v = j.get<float>();
  }
};

template <>
struct FieldCodec<double> {
  static nlohmann::json Write(double v) { return v; }
  static void Read(const nlohmann::json& j, double& v, FieldContext&) {
    if (!j.is_number()) detail::ThrowFieldError("a number", j);
    v = j.get<double>();
  }
};

// Enumerations are written by value and read from a declared member's name or value.
template <DescribedEnum E>
struct FieldCodec<E> {
  static nlohmann::json Write(E v) { return static_cast<std::int64_t>(v); }
  static void Read(const nlohmann::json& j, E& v, FieldContext&) {
    for (const auto& m : MembersOf(E{})) {
      if (Names(j, m.name) || HasValue(j, static_cast<std::int64_t>(m.value))) {
        v = m.value;
        return;
      }
    }
    detail::ThrowFieldError(ListOfMembers<E>(), j);
  }

 private:
  static bool Names(const nlohmann::json& j, std::string_view name) {
    return j.is_string() && j.get_ref<const std::string&>() == name;
  }
  // Numbers beyond the int64 range are held unsigned and never name a member.
  static bool HasValue(const nlohmann::json& j, std::int64_t value) {
    if (j.is_number_unsigned()) return value >= 0 && j.get<std::uint64_t>() == static_cast<std::uint64_t>(value);
    return j.is_number_integer() && j.get<std::int64_t>() == value;
  }
};

template <>
struct FieldCodec<std::string> {
  static nlohmann::json Write(const std::string& v) { return v; }
  static void Read(const nlohmann::json& j, std::string& v, FieldContext&) {
    if (!j.is_string()) detail::ThrowFieldError("a text", j);
    v = j.get<std::string>();
  }
};

template <int N>
struct FloatArrayCodec {
  template <class V>
  static nlohmann::json Write(const V& v) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < N; ++i) out.push_back(detail::ShortestFloat(v[i]));
    return out;
  }
  template <class V>
  static void Read(const nlohmann::json& j, V& v) {
    if (!j.is_array() || j.size() != N) detail::ThrowFieldError(std::to_string(N) + " numbers", j);
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) detail::ThrowFieldError(std::to_string(N) + " numbers", j);
      v[i] = j[i].get<float>();
    }
  }
};

template <>
struct FieldCodec<Vec2> {
  static nlohmann::json Write(const Vec2& v) { return FloatArrayCodec<2>::Write(v); }
  static void Read(const nlohmann::json& j, Vec2& v, FieldContext&) { FloatArrayCodec<2>::Read(j, v); }
};
template <>
struct FieldCodec<Vec3> {
  static nlohmann::json Write(const Vec3& v) { return FloatArrayCodec<3>::Write(v); }
  static void Read(const nlohmann::json& j, Vec3& v, FieldContext&) { FloatArrayCodec<3>::Read(j, v); }
};
// Colours and other 4-vectors; a colour may also be given as 3 numbers (opaque).
template <>
struct FieldCodec<Vec4> {
  static nlohmann::json Write(const Vec4& v) { return FloatArrayCodec<4>::Write(v); }
  static void Read(const nlohmann::json& j, Vec4& v, FieldContext&) {
    if (j.is_array() && j.size() == 3) {
      Vec3 rgb;
      FloatArrayCodec<3>::Read(j, rgb);
      v = Vec4(rgb, 1.0f);
      return;
    }
    FloatArrayCodec<4>::Read(j, v);
  }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static nlohmann::json Write(const Quat& q) { return FieldCodec<Vec3>::Write(EulerAngles(q)); }
  static void Read(const nlohmann::json& j, Quat& q, FieldContext& ctx) {
    Vec3 e;
    FieldCodec<Vec3>::Read(j, e, ctx);
    q = Euler(e);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
  static void Read(const nlohmann::json& j, std::vector<T>& v, FieldContext& ctx) {
    if (!j.is_array()) detail::ThrowFieldError("a list", j);
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        T value{};
        FieldCodec<T>::Read(j[i], value, ctx);
        out[i] = std::move(value);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "] " + e.what());
      }
    }
    v = std::move(out);
  }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static nlohmann::json Write(const std::map<std::string, T>& m) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, e] : m) out[k] = FieldCodec<T>::Write(e);
    return out;
  }
  static void Read(const nlohmann::json& j, std::map<std::string, T>& m, FieldContext& ctx) {
    if (!j.is_object()) detail::ThrowFieldError("a table of names", j);
    std::map<std::string, T> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      try {
        FieldCodec<T>::Read(it.value(), out[it.key()], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[\"" + it.key() + "\"] " + e.what());
      }
    }
    m = std::move(out);
  }
};

// References are object paths ("Canvas/Menu/PlayButton"), or null.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static nlohmann::json Write(const Ref<T>& r) {
    if (!r) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::PathOfObject(r.get());
    } else {
      return detail::PathOfObject(r->gameObject());
    }
  }
  static void Read(const nlohmann::json& j, Ref<T>& r, FieldContext& ctx) {
    if (j.is_null()) {
      r = nullptr;
      return;
    }
    if (!j.is_string()) detail::ThrowFieldError("an object path or null", j);
    GameObject* go = detail::ResolveObjectPath(j.get<std::string>(), ctx);
    if constexpr (std::is_same_v<T, GameObject>) {
      r = go;
    } else {
      T* c = detail::ComponentOn<T>(go);
      if (!c) throw FieldError("object \"" + j.get<std::string>() + "\" has no component of the field's type");
      r = c;
    }
  }
};

// Plain records describe their fields with a static Describe(RecordBuilder<T>&).
template <class T>
class RecordBuilder : public FieldDescriber<RecordBuilder<T>, T, T> {};

template <class T>
concept DescribedRecord = requires(RecordBuilder<T>& b) { T::Describe(b); };

template <DescribedRecord T>
struct FieldCodec<T> {
  static const std::vector<FieldDescription<T>>& Fields() {
    static const auto fields = [] {
      RecordBuilder<T> b;
      T::Describe(b);
      return b.fields;
    }();
    return fields;
  }
  static nlohmann::json Write(const T& t) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : Fields()) out[f.name] = f.get(&t);
    return out;
  }
  static void Read(const nlohmann::json& j, T& t, FieldContext& ctx) {
    if (!j.is_object()) detail::ThrowFieldError("a record", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldDescription<T>* f = FindFieldIn(Fields(), it.key());
      if (!f || !f->set) throw FieldError("unknown field \"" + it.key() + "\"");
      try {
        f->set(&t, it.value(), ctx);
      } catch (const FieldError& err) {
        throw FieldError("." + it.key() + ": " + err.what());
      }
    }
  }
};

}  // namespace hc
