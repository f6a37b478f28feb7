#include "engine/anim/animator_controller_reader.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/anim/animation_clip_library.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/platform/log.h"

namespace hc {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kAnyState = "Any State";

// A problem at a place inside the file ("layers[0].states[2].length").
struct ControllerError {
  std::string place;
  std::string what;
};

std::string Shown(const Json& j) {
  std::string s = j.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

[[noreturn]] void Fail(const std::string& place, const std::string& what) {
  throw ControllerError{place, what};
}

[[noreturn]] void Expected(const std::string& place, const std::string& what, const Json& got) {
  Fail(place, "expected " + what + ", got " + Shown(got));
}

std::string At(const std::string& place, const std::string& key) {
  return place.empty() ? key : place + "." + key;
}
std::string At(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

void OnlyKeys(const Json& j, const std::string& place,
              std::initializer_list<std::string_view> keys) {
  if (!j.is_object()) Expected(place, "an object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view k : keys) known = known || it.key() == k;
    if (!known) Fail(place, "unknown key \"" + it.key() + "\"");
  }
}

const Json* Optional(const Json& j, const char* key) { return j.contains(key) ? &j[key] : nullptr; }

std::string Text(const Json& j, const std::string& place) {
  if (!j.is_string() || j.get<std::string>().empty()) Expected(place, "a non-empty text", j);
  return j.get<std::string>();
}

std::string RequiredText(const Json& obj, const char* key, const std::string& place) {
  if (!obj.contains(key)) Fail(place, "missing \"" + std::string(key) + "\"");
  return Text(obj[key], At(place, key));
}

float Number(const Json& obj, const char* key, const std::string& place, float fallback) {
  const Json* v = Optional(obj, key);
  if (!v) return fallback;
  if (!v->is_number() || !std::isfinite(v->get<double>())) Expected(At(place, key), "a number", *v);
  return v->get<float>();
}

bool Flag(const Json& obj, const char* key, const std::string& place, bool fallback) {
  const Json* v = Optional(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Expected(At(place, key), "true or false", *v);
  return v->get<bool>();
}

Vec3 Vector(const Json& obj, const char* key, const std::string& place) {
  const Json* v = Optional(obj, key);
  if (!v) return Vec3(0);
  if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
      !(*v)[2].is_number())
    Expected(At(place, key), "3 numbers", *v);
  return Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
}

const Json& List(const Json& obj, const char* key, const std::string& place, bool required) {
  static const Json empty = Json::array();
  const Json* v = Optional(obj, key);
  if (!v) {
    if (required) Fail(place, "missing \"" + std::string(key) + "\"");
    return empty;
  }
  if (!v->is_array()) Expected(At(place, key), "a list", *v);
  return *v;
}

class Reader {
 public:
  Reader(AnimatorController& c, std::string file) : c_(c), file_(std::move(file)) {}

  void Read(const Json& j) {
    OnlyKeys(j, "", {"parameters", "layers", "bones"});
    const Json& params = List(j, "parameters", "", false);
    for (std::size_t i = 0; i < params.size(); ++i) ReadParameter(params[i], At("parameters", i));
    if (const Json* bones = Optional(j, "bones")) ReadBones(*bones);
    const Json& layers = List(j, "layers", "", true);
    if (layers.empty()) Fail("layers", "a controller needs at least one layer");
    // States first, so transitions may name states declared after them.
    for (std::size_t i = 0; i < layers.size(); ++i) ReadLayerStates(layers[i], At("layers", i));
    for (std::size_t i = 0; i < layers.size(); ++i)
      ReadLayerTransitions(layers[i], c_.layers[i], At("layers", i));
  }

 private:
  void ReadParameter(const Json& j, const std::string& place) {
    OnlyKeys(j, place, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = RequiredText(j, "name", place);
    if (c_.FindParameter(p.name) >= 0)
      Fail(At(place, "name"), "a second parameter named \"" + p.name + "\"");
    p.nameHash = StringToHash(p.name);
    std::string type = RequiredText(j, "type", place);
    const Json* d = Optional(j, "default");
    std::string dPlace = At(place, "default");
    if (type == "float") {
      p.type = ParameterType::Float;
      if (d && !d->is_number()) Expected(dPlace, "a number", *d);
    } else if (type == "int") {
      p.type = ParameterType::Int;
      if (d && !d->is_number_integer()) Expected(dPlace, "an integer", *d);
    } else if (type == "bool" || type == "trigger") {
      p.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
      if (d && !d->is_boolean()) Expected(dPlace, "true or false", *d);
    } else {
      Expected(At(place, "type"), "\"float\", \"int\", \"bool\" or \"trigger\"", j["type"]);
    }
    if (d) p.defaultValue = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : d->get<float>();
    c_.parameters.push_back(std::move(p));
  }

  void ReadBones(const Json& j) {
    if (!j.is_object()) Expected("bones", "a table of bone names to object paths", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto bone = HumanBoneFromName(it.key());
      if (!bone) Fail("bones", "unknown bone \"" + it.key() + "\"");
      c_.bones[*bone] = Text(it.value(), At("bones", it.key()));
    }
  }

  void ReadLayerStates(const Json& j, const std::string& place) {
    OnlyKeys(j, place,
             {"name", "weight", "ikPass", "defaultState", "mask", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = RequiredText(j, "name", place);
    if (c_.FindLayer(layer.name) >= 0)
      Fail(At(place, "name"), "a second layer named \"" + layer.name + "\"");
    layer.defaultWeight = Number(j, "weight", place, 1);
    if (layer.defaultWeight < 0 || layer.defaultWeight > 1)
      Expected(At(place, "weight"), "a weight from 0 to 1", j["weight"]);
    layer.ikPass = Flag(j, "ikPass", place, false);
    if (const Json* mask = Optional(j, "mask")) layer.mask = ReadMask(*mask, At(place, "mask"));
    const Json& states = List(j, "states", place, true);
    if (states.empty()) Fail(At(place, "states"), "a layer needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i)
      layer.states.push_back(ReadState(states[i], layer, At(At(place, "states"), i)));
    if (const Json* d = Optional(j, "defaultState")) {
      std::string name = Text(*d, At(place, "defaultState"));
      layer.defaultState = layer.FindState(name);
      if (layer.defaultState < 0)
        Fail(At(place, "defaultState"), "no state \"" + name + "\" in this layer");
    }
    c_.layers.push_back(std::move(layer));
  }

  static BoneMask ReadMask(const Json& j, const std::string& place) {
    if (!j.is_array()) Expected(place, "a list of bone names", j);
    BoneMask mask{};
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto bone = HumanBoneFromName(Text(j[i], At(place, i)));
      if (!bone) Fail(At(place, i), "unknown bone \"" + j[i].get<std::string>() + "\"");
      mask[static_cast<int>(*bone)] = true;
    }
    return mask;
  }

  AnimatorState ReadState(const Json& j, const AnimatorLayer& layer, const std::string& place) {
    OnlyKeys(j, place,
             {"name", "clip", "blendTree", "length", "speed", "loop", "rootMotion", "behaviours"});
    AnimatorState s;
    s.name = RequiredText(j, "name", place);
    if (layer.FindState(s.name) >= 0)
      Fail(At(place, "name"), "a second state named \"" + s.name + "\"");
    s.shortNameHash = StringToHash(s.name);
    s.fullPathHash = StringToHash(layer.name + "." + s.name);
    if (j.contains("clip") && j.contains("blendTree"))
      Fail(place, "a state plays a \"clip\" or a \"blendTree\", not both");
    if (const Json* clip = Optional(j, "clip")) {
      s.motion.kind = StateMotion::Kind::Clip;
      s.motion.motions.push_back(ReadMotionClip(*clip, s.name, At(place, "clip")));
    } else if (const Json* tree = Optional(j, "blendTree")) {
      ReadBlendTree(*tree, s, At(place, "blendTree"));
    }
    if (!s.motion.empty()) {
      for (const char* key : {"length", "rootMotion"})
        if (j.contains(key))
          Fail(At(place, key), "a state with a motion takes its " + std::string(key) +
                                   " from its clips");
      float sum = 0;
      for (const BlendMotion& m : s.motion.motions) sum += m.length();
      s.length = sum / static_cast<float>(s.motion.motions.size());
      const BlendMotion& first = s.motion.motions.front();
      s.loop = Flag(j, "loop", place, first.clip && first.clip->loop);
    } else {
      s.length = Number(j, "length", place, 1);
      s.loop = Flag(j, "loop", place, false);
    }
    if (!(s.length > 0)) Expected(At(place, "length"), "a positive number of seconds", j["length"]);
    s.speed = Number(j, "speed", place, 1);
    if (const Json* rm = Optional(j, "rootMotion")) {
      std::string rmPlace = At(place, "rootMotion");
      OnlyKeys(*rm, rmPlace, {"velocity", "angularVelocity"});
      s.rootVelocity = Vector(*rm, "velocity", rmPlace);
      s.rootAngularVelocity = Vector(*rm, "angularVelocity", rmPlace);
    }
    const Json& behaviours = List(j, "behaviours", place, false);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
      std::string bPlace = At(At(place, "behaviours"), i);
      OnlyKeys(behaviours[i], bPlace, {"type", "fields"});
      BehaviourEntry entry;
      entry.type = RequiredText(behaviours[i], "type", bPlace);
      if (const Json* f = Optional(behaviours[i], "fields")) {
        if (!f->is_object()) Expected(At(bPlace, "fields"), "an object", *f);
        entry.fields = *f;
      }
      try {
        StateBehaviours::Create(entry);
      } catch (const FieldError& e) {
        Fail(bPlace, e.what());
      }
      s.behaviours.push_back(std::move(entry));
    }
    return s;
  }

  // A clip by name; one that cannot be read is reported and stands in the bind pose.
  BlendMotion ReadMotionClip(const Json& j, const std::string& state, const std::string& place) {
    BlendMotion m;
    m.clipName = Text(j, place);
    auto clip = AnimationClips::Load(m.clipName);
    if (clip) {
      m.clip = clip.Value();
    } else {
      log::EngineError(file_ + " at " + place + ": " + clip.Error() + "; state \"" + state +
                       "\" stands in the bind pose");
    }
    return m;
  }

  int FloatParameter(const Json& j, const std::string& place) {
    std::string name = Text(j, place);
    int index = c_.FindParameter(name);
    if (index < 0) Fail(place, "no parameter \"" + name + "\"");
    if (c_.parameters[index].type != ParameterType::Float)
      Fail(place, "a blend tree needs a float parameter; \"" + name + "\" is not one");
    return index;
  }

  void ReadBlendTree(const Json& j, AnimatorState& s, const std::string& place) {
    OnlyKeys(j, place, {"parameter", "parameters", "motions"});
    bool twoD = j.contains("parameters");
    if (twoD == j.contains("parameter"))
      Fail(place, "a blend tree names one \"parameter\" (1-D) or two \"parameters\" (2-D)");
    if (twoD) {
      const Json& names = j["parameters"];
      if (!names.is_array() || names.size() != 2)
        Expected(At(place, "parameters"), "two parameter names", names);
      s.motion.kind = StateMotion::Kind::Tree2D;
      s.motion.parameterX = FloatParameter(names[0], At(At(place, "parameters"), 0));
      s.motion.parameterY = FloatParameter(names[1], At(At(place, "parameters"), 1));
    } else {
      s.motion.kind = StateMotion::Kind::Tree1D;
      s.motion.parameterX = FloatParameter(j["parameter"], At(place, "parameter"));
    }
    const Json& motions = List(j, "motions", place, true);
    if (motions.empty()) Fail(At(place, "motions"), "a blend tree needs at least one motion");
    for (std::size_t i = 0; i < motions.size(); ++i) {
      std::string mPlace = At(At(place, "motions"), i);
      const char* where = twoD ? "position" : "threshold";
      OnlyKeys(motions[i], mPlace, {"clip", where});
      if (!motions[i].contains("clip")) Fail(mPlace, "missing \"clip\"");
      if (!motions[i].contains(where)) Fail(mPlace, "missing \"" + std::string(where) + "\"");
      BlendMotion m = ReadMotionClip(motions[i]["clip"], s.name, At(mPlace, "clip"));
      if (twoD) {
        const Json& v = motions[i]["position"];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
          Expected(At(mPlace, "position"), "[x, y]", v);
        m.position = Vec2(v[0].get<float>(), v[1].get<float>());
      } else {
        m.position.x = Number(motions[i], "threshold", mPlace, 0);
      }
      for (const BlendMotion& other : s.motion.motions)
        if (other.position == m.position)
          Fail(At(mPlace, where), "a second motion at the same " + std::string(where));
      s.motion.motions.push_back(std::move(m));
    }
  }

  void ReadLayerTransitions(const Json& j, AnimatorLayer& layer, const std::string& place) {
    const Json& list = List(j, "transitions", place, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string tPlace = At(At(place, "transitions"), i);
      const Json& t = list[i];
      OnlyKeys(t, tPlace,
               {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
                "offset", "canTransitionToSelf"});
      std::string from = RequiredText(t, "from", tPlace);
      AnimatorTransition tr;
      tr.to = StateIndex(layer, RequiredText(t, "to", tPlace), At(tPlace, "to"));
      tr.hasExitTime = Flag(t, "hasExitTime", tPlace, false);
      tr.exitTime = Number(t, "exitTime", tPlace, 1);
      if (tr.exitTime < 0)
        Expected(At(tPlace, "exitTime"), "a normalised time of 0 or more", t["exitTime"]);
      tr.duration = Number(t, "duration", tPlace, 0);
      if (tr.duration < 0)
        Expected(At(tPlace, "duration"), "a duration of 0 or more", t["duration"]);
      tr.fixedDuration = Flag(t, "fixedDuration", tPlace, true);
      tr.offset = Number(t, "offset", tPlace, 0);
      tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", tPlace, false);
      const Json& conds = List(t, "conditions", tPlace, false);
      for (std::size_t k = 0; k < conds.size(); ++k)
        tr.conditions.push_back(ReadCondition(conds[k], At(At(tPlace, "conditions"), k)));
      if (!tr.hasExitTime && tr.conditions.empty())
        Fail(tPlace, "a transition without exit time needs at least one condition");
      if (from == kAnyState) {
        layer.anyStateTransitions.push_back(std::move(tr));
      } else {
        layer.states[StateIndex(layer, from, At(tPlace, "from"))].transitions.push_back(
            std::move(tr));
      }
    }
  }

  static int StateIndex(const AnimatorLayer& layer, const std::string& name,
                        const std::string& place) {
    int s = layer.FindState(name);
    if (s < 0) Fail(place, "no state \"" + name + "\" in layer \"" + layer.name + "\"");
    return s;
  }

  TransitionCondition ReadCondition(const Json& j, const std::string& place) {
    OnlyKeys(j, place, {"parameter", "mode", "threshold"});
    TransitionCondition c;
    std::string name = RequiredText(j, "parameter", place);
    c.parameter = c_.FindParameter(name);
    if (c.parameter < 0) Fail(At(place, "parameter"), "no parameter \"" + name + "\"");
    std::string mode = RequiredText(j, "mode", place);
    static const std::pair<std::string_view, ConditionMode> kModes[] = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual},
    };
    bool found = false;
    for (const auto& [n, m] : kModes) {
      if (n == mode) {
        c.mode = m;
        found = true;
      }
    }
    if (!found)
      Expected(At(place, "mode"), "If, IfNot, Greater, Less, Equals or NotEqual", j["mode"]);
    ParameterType type = c_.parameters[c.parameter].type;
    bool fits = false;
    switch (type) {
      case ParameterType::Bool:
        fits = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
        break;
      case ParameterType::Trigger:
        fits = c.mode == ConditionMode::If;
        break;
      case ParameterType::Float:
        fits = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
        break;
      case ParameterType::Int:
        fits = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
        break;
    }
    if (!fits)
      Fail(At(place, "mode"),
           "\"" + mode + "\" does not apply to " + TypeName(type) + " \"" + name + "\"");
    c.threshold = Number(j, "threshold", place, 0);
    return c;
  }

  static std::string TypeName(ParameterType t) {
    switch (t) {
      case ParameterType::Float:
        return "float parameter";
      case ParameterType::Int:
        return "int parameter";
      case ParameterType::Bool:
        return "bool parameter";
      case ParameterType::Trigger:
        return "trigger";
    }
    return {};
  }

  AnimatorController& c_;
  std::string file_;
};

}  // namespace

Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const nlohmann::json& json,
                                                                         const std::string& name,
                                                                         const std::string& file) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  try {
    Reader(*controller, file).Read(json);
  } catch (const ControllerError& e) {
    std::string where = e.place.empty() ? file : file + " at " + e.place;
    return Result<std::shared_ptr<const AnimatorController>>::Failure(where + ": " + e.what);
  }
  return std::shared_ptr<const AnimatorController>(std::move(controller));
}

}  // namespace hc
