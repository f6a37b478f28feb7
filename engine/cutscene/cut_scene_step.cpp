/*
 * Converts cut-scene steps to and from JSON, where the one key naming the kind also holds the
 * step's main value. Read finds that key, refuses keys foreign to the kind, then parses the values
 * into a fresh step that replaces the caller's only at the end. A failed read throws and leaves
 * the old step as it was.
 */
#include "engine/cutscene/cut_scene_step.h"

#include <set>
#include <string>

namespace hc {

namespace {

// In the order of CutSceneStep::Kind, since Read casts the index found here to the enum: "move" at
// 2 becomes Kind::Move. A new kind must take the same place in both and be covered by the loop
// count in Read.
const char* const kKinds[] = {"wait", "activate", "move", "signal"};

// The keys each kind of step may carry besides its own.
const std::set<std::string>& ExtraKeys(CutSceneStep::Kind kind) {
  static const std::set<std::string> none;
  static const std::set<std::string> activate{"value"};
  static const std::set<std::string> move{"to", "rotation", "seconds"};
  switch (kind) {
    case CutSceneStep::Kind::Activate:
      return activate;
    case CutSceneStep::Kind::Move:
      return move;
    // Wait and signal steps carry nothing but their own key.
    default:
      return none;
  }
}

float ReadSeconds(const nlohmann::json& j, const char* key) {
  // The type is tested first because get<float> on a string, for example, would throw the JSON
  // library's own error instead of a FieldError.
  if (!j.is_number() || j.get<float>() < 0)
    throw FieldError(std::string("\"") + key + "\": " + j.dump() +
                     " is not a number of seconds (0 or more)");
  return j.get<float>();
}

Ref<GameObject> ReadTarget(const nlohmann::json& j, const char* key, FieldContext& ctx) {
  if (!j.is_string())
    throw FieldError(std::string("\"") + key + "\": " + j.dump() + " is not an object path");
  return detail::ResolveObjectPath(j.get<std::string>(), ctx);
}

}  // namespace

nlohmann::json FieldCodec<CutSceneStep>::Write(const CutSceneStep& step) {
  nlohmann::json out = nlohmann::json::object();
  // An activate or move step without a target gets an empty path, so its key is still written and
  // the kind can be told from it.
  const std::string path = step.target ? detail::PathOfObject(step.target.get()) : std::string();
  switch (step.kind) {
    case CutSceneStep::Kind::Wait:
      out["wait"] = FieldCodec<float>::Write(step.seconds);
      break;
    case CutSceneStep::Kind::Activate:
      out["activate"] = path;
      out["value"] = step.value;
      break;
    case CutSceneStep::Kind::Move:
      out["move"] = path;
      out["to"] = FieldCodec<Vec3>::Write(step.to);
      // Left out when unset, since the missing key is what tells Read that the move does not turn
      // the object.
      if (step.rotation) out["rotation"] = FieldCodec<Quat>::Write(*step.rotation);
      out["seconds"] = FieldCodec<float>::Write(step.seconds);
      break;
    case CutSceneStep::Kind::Signal:
      out["signal"] = FieldCodec<Event<>>::Write(step.signal);
      break;
  }
  return out;
}

void FieldCodec<CutSceneStep>::Read(const nlohmann::json& j, CutSceneStep& step,
                                    FieldContext& ctx) {
  if (!j.is_object()) detail::ThrowFieldError("a cut-scene step (an object)", j);
  int found = -1;
  for (int k = 0; k < 4; ++k) {
    if (!j.contains(kKinds[k])) continue;
    if (found >= 0)
      throw FieldError(std::string("a step is one of \"wait\", \"activate\", \"move\", \"signal\"; "
                                   "this one has both \"") +
                       kKinds[found] + "\" and \"" + kKinds[k] + "\"");
    found = k;
  }
  if (found < 0)
    throw FieldError("a step needs one of \"wait\", \"activate\", \"move\", \"signal\"; got " +
                     j.dump());
  CutSceneStep out;
  out.kind = static_cast<CutSceneStep::Kind>(found);
  const auto& extra = ExtraKeys(out.kind);
  // Catches misspelt or misplaced keys that would otherwise go unnoticed: {"wait": 1, "seconds":
  // 2} fails because only a move takes "seconds".
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != kKinds[found] && !extra.contains(it.key()))
      throw FieldError(std::string("a \"") + kKinds[found] + "\" step has no key \"" + it.key() +
                       "\"");
  }
  // The key is known to exist here, which operator[] on a const json requires.
  const nlohmann::json& main = j[kKinds[found]];
  switch (out.kind) {
    case CutSceneStep::Kind::Wait:
      out.seconds = ReadSeconds(main, "wait");
      break;
    case CutSceneStep::Kind::Activate:
      out.target = ReadTarget(main, "activate", ctx);
      if (j.contains("value")) {
        if (!j["value"].is_boolean())
          throw FieldError("\"value\": " + j["value"].dump() + " is not a boolean");
        out.value = j["value"].get<bool>();
      }
      break;
    case CutSceneStep::Kind::Move:
      out.target = ReadTarget(main, "move", ctx);
      if (!j.contains("to")) throw FieldError("a \"move\" step needs \"to\"");
      try {
        FieldCodec<Vec3>::Read(j["to"], out.to, ctx);
        if (j.contains("rotation")) {
          Quat q;
          FieldCodec<Quat>::Read(j["rotation"], q, ctx);
          out.rotation = q;
        }
      } catch (const FieldError& e) {
        throw FieldError(std::string("a \"move\" step's \"to\" or \"rotation\": ") + e.what());
      }
      // Without "seconds" the step keeps 0, which CutScene carries out as an immediate move.
      if (j.contains("seconds")) out.seconds = ReadSeconds(j["seconds"], "seconds");
      break;
    case CutSceneStep::Kind::Signal:
      try {
        FieldCodec<Event<>>::Read(main, out.signal, ctx);
      } catch (const FieldError& e) {
        throw FieldError(std::string("\"signal\": ") + e.what());
      }
      break;
  }
  step = std::move(out);
}

}  // namespace hc
