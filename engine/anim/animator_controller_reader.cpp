/*
 * Turns a controller's JSON into an AnimatorController, checking names, ranges and types on the
 * way. Reader fills the controller in a fixed order: parameters before the blend trees and
 * conditions that store their indices, and the states of all layers before any transitions. A
 * JsonError ends the read, and ReadAnimatorController turns it into a failed Result, so a
 * half-filled controller is not handed out. An unreadable clip is different: it is logged and
 * reading goes on.
 */
#include "engine/anim/animator_controller_reader.h"

#include <string_view>
#include <utility>

#include "engine/anim/animation_clip_library.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/platform/json_node.h"
#include "engine/platform/log.h"

namespace hc {

namespace {

// Reserved as a transition's "from": it is compared before any state name is looked up.
constexpr std::string_view kAnyState = "Any State";

// A missing key gives the zero vector. A key that is present must hold exactly three items, which
// keeps the indexing below in range.
Vec3 Vector(const JsonNode& obj, std::string_view key) {
  auto v = obj.Find(key);
  if (!v) return Vec3(0);
  const nlohmann::json& j = v->json();
  if (!j.is_array() || j.size() != 3) v->Expected("3 numbers");
  auto items = v->Items();
  return Vec3(items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat());
}

// Works on a controller owned by the caller, which must outlive the reader. Fail and Expected are
// used as calls that do not return: code after them relies on the check having passed.
class Reader {
 public:
  explicit Reader(AnimatorController& c) : c_(c) {}

  void Read(const JsonNode& j) {
    j.ExpectOnlyKeys({"parameters", "layers", "bones"});
    for (const JsonNode& p : j.List("parameters")) ReadParameter(p);
    if (auto bones = j.Find("bones")) ReadBones(*bones);
    JsonNode layersNode = j.At("layers");
    std::vector<JsonNode> layers = layersNode.Items();
    if (layers.empty()) layersNode.Fail("a controller needs at least one layer");
    // States first, so transitions may name states declared after them.
    for (const JsonNode& layer : layers) ReadLayerStates(layer);
    // The index pairs each node with its layer because ReadLayerStates appends one layer per node,
    // in file order.
    for (std::size_t i = 0; i < layers.size(); ++i) ReadLayerTransitions(layers[i], c_.layers[i]);
  }

 private:
  void ReadParameter(const JsonNode& j) {
    j.ExpectOnlyKeys({"name", "type", "default"});
    AnimatorParameter p;
    p.name = j.Name("name");
    // Checked before the push, so the parameter is compared with earlier ones alone. Blend trees
    // and conditions refer to parameters by name, so a name must lead to a single index.
    if (c_.FindParameter(p.name) >= 0) j.At("name").Fail("a second parameter named \"" + p.name + "\"");
    p.nameHash = StringToHash(p.name);
    JsonNode typeNode = j.At("type");
    std::string type = typeNode.AsName();
    auto d = j.Find("default");
    if (type == "float") {
      p.type = ParameterType::Float;
      if (d) p.defaultValue = d->AsFloat();
    } else if (type == "int") {
      p.type = ParameterType::Int;
      // The JSON library keeps any number written with a decimal point as floating, so 2.0 is
      // refused here just as 2.5 is.
      if (d && !d->json().is_number_integer()) d->Expected("an integer");
      if (d) p.defaultValue = d->AsFloat();
    } else if (type == "bool" || type == "trigger") {
      p.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
      // Triggers share this path with bools, so a default of true is stored as 1 for either type.
      if (d) p.defaultValue = d->AsBool() ? 1.0f : 0.0f;
    } else {
      typeNode.Expected("\"float\", \"int\", \"bool\" or \"trigger\"");
    }
    c_.parameters.push_back(std::move(p));
  }

  void ReadBones(const JsonNode& j) {
    if (!j.json().is_object()) j.Expected("a table of bone names to object paths");
    for (const auto& [name, path] : j.Members()) {
      auto bone = HumanBoneFromName(name);
      if (!bone) j.Fail("unknown bone \"" + name + "\"");
      c_.bones[*bone] = path.AsName();
    }
  }

  // Builds the layer in a local and appends it last, so the duplicate-name check sees earlier
  // layers alone.
  void ReadLayerStates(const JsonNode& j) {
    j.ExpectOnlyKeys({"name", "weight", "ikPass", "defaultState", "mask", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = j.Name("name");
    if (c_.FindLayer(layer.name) >= 0) j.At("name").Fail("a second layer named \"" + layer.name + "\"");
    layer.defaultWeight = j.Float("weight", 1);
    // The fallback of 1 passes this test, so At("weight") is reached only when the file gives the
    // key.
    if (layer.defaultWeight < 0 || layer.defaultWeight > 1) j.At("weight").Expected("a weight from 0 to 1");
    layer.ikPass = j.Bool("ikPass", false);
    if (auto mask = j.Find("mask")) layer.mask = ReadMask(*mask);
    JsonNode statesNode = j.At("states");
    std::vector<JsonNode> states = statesNode.Items();
    if (states.empty()) statesNode.Fail("a layer needs at least one state");
    // The layer is passed as filled so far: ReadState uses its name for the full path hash and its
    // earlier states to detect a repeated name.
    for (const JsonNode& state : states) layer.states.push_back(ReadState(state, layer));
    // Without this key defaultState stays 0, the first state, which exists because an empty list
    // was refused above.
    if (auto d = j.Find("defaultState")) {
      std::string name = d->AsName();
      layer.defaultState = layer.FindState(name);
      if (layer.defaultState < 0) d->Fail("no state \"" + name + "\" in this layer");
    }
    c_.layers.push_back(std::move(layer));
  }

  static BoneMask ReadMask(const JsonNode& j) {
    if (!j.json().is_array()) j.Expected("a list of bone names");
    // Starts with every bone off and turns on the listed ones, so an empty list masks out all
    // bones, while leaving the key out keeps the layer's default of all bones.
    BoneMask mask{};
    for (const JsonNode& item : j.Items()) {
      std::string name = item.AsName();
      auto bone = HumanBoneFromName(name);
      if (!bone) item.Fail("unknown bone \"" + name + "\"");
      mask[static_cast<int>(*bone)] = true;
    }
    return mask;
  }

  AnimatorState ReadState(const JsonNode& j, const AnimatorLayer& layer) {
    j.ExpectOnlyKeys({"name", "clip", "blendTree", "length", "speed", "loop", "rootMotion", "behaviours"});
    AnimatorState s;
    s.name = j.Name("name");
    if (layer.FindState(s.name) >= 0) j.At("name").Fail("a second state named \"" + s.name + "\"");
    s.shortNameHash = StringToHash(s.name);
    // For state "Idle" in layer "Base Layer" this hashes "Base Layer.Idle", so equally named
    // states in different layers can be told apart.
    s.fullPathHash = StringToHash(layer.name + "." + s.name);
    if (j.Has("clip") && j.Has("blendTree")) j.Fail("a state plays a \"clip\" or a \"blendTree\", not both");
    if (auto clip = j.Find("clip")) {
      s.motion.kind = StateMotion::Kind::Clip;
      s.motion.motions.push_back(ReadMotionClip(*clip, s.name));
    } else if (auto tree = j.Find("blendTree")) {
      ReadBlendTree(*tree, s);
    }
    // From here the two kinds of state part: one with a motion derives its length and may not set
    // it, one without reads it from the file or takes 1 second.
    if (!s.motion.empty()) {
      for (const char* key : {"length", "rootMotion"})
        if (auto given = j.Find(key))
          given->Fail("a state with a motion takes its " + std::string(key) + " from its clips");
      // A plain mean that ignores thresholds and positions: motions of 1.0, 0.8 and 0.6 seconds
      // give 2.4 / 3 = 0.8. The divisor is at least 1, since a clip adds one motion and an empty
      // blend tree is refused.
      float sum = 0;
      for (const BlendMotion& m : s.motion.motions) sum += m.length();
      s.length = sum / static_cast<float>(s.motion.motions.size());
      const BlendMotion& first = s.motion.motions.front();
      // The first motion has no clip when its load failed; the default is then false.
      s.loop = j.Bool("loop", first.clip && first.clip->loop);
    } else {
      s.length = j.Float("length", 1);
      s.loop = j.Bool("loop", false);
    }
    if (!(s.length > 0)) j.At("length").Expected("a positive number of seconds");
    s.speed = j.Float("speed", 1);
    // Reached with the key present only by states without a motion, since the loop above refuses
    // it for the others.
    if (auto rm = j.Find("rootMotion")) {
      rm->ExpectOnlyKeys({"velocity", "angularVelocity"});
      s.rootVelocity = Vector(*rm, "velocity");
      s.rootAngularVelocity = Vector(*rm, "angularVelocity");
    }
    for (const JsonNode& b : j.List("behaviours")) {
      b.ExpectOnlyKeys({"type", "fields"});
      BehaviourEntry entry;
      entry.type = b.Name("type");
      if (auto fields = b.Find("fields")) {
        fields->ExpectObject();
        entry.fields = fields->json();
      }
      try {
        // A trial run whose result is dropped: a FieldError thrown here is reported at this
        // entry's place while the controller loads, not when a state first needs the behaviour.
        StateBehaviours::Create(entry);
      } catch (const FieldError& e) {
        b.Fail(e.what());
      }
      s.behaviours.push_back(std::move(entry));
    }
    return s;
  }

  // A clip by name; one that cannot be read is reported and stands in the bind pose.
  static BlendMotion ReadMotionClip(const JsonNode& j, const std::string& state) {
    BlendMotion m;
    m.clipName = j.AsName();
    auto clip = AnimationClips::Load(m.clipName);
    if (clip) {
      m.clip = clip.Value();
    } else {
      // The JsonError is built just for the text of its message and is not thrown, so the motion
      // is still returned, with its name set and its clip left unset.
      log::EngineError(JsonError(j.file(), j.place(), clip.Error()).what() + std::string("; state \"") + state +
                       "\" stands in the bind pose");
    }
    return m;
  }

  // Resolves a name to an index into the controller's parameters, which is why parameters must be
  // read before layers.
  int FloatParameter(const JsonNode& j) {
    std::string name = j.AsName();
    int index = c_.FindParameter(name);
    if (index < 0) j.Fail("no parameter \"" + name + "\"");
    if (c_.parameters[index].type != ParameterType::Float)
      j.Fail("a blend tree needs a float parameter; \"" + name + "\" is not one");
    return index;
  }

  void ReadBlendTree(const JsonNode& j, AnimatorState& s) {
    j.ExpectOnlyKeys({"parameter", "parameters", "motions"});
    bool twoD = j.Has("parameters");
    // Equal answers mean both keys or neither: true == true and false == false fail, and exactly
    // one key passes.
    if (twoD == j.Has("parameter"))
      j.Fail("a blend tree names one \"parameter\" (1-D) or two \"parameters\" (2-D)");
    if (twoD) {
      JsonNode names = j.At("parameters");
      if (!names.json().is_array() || names.json().size() != 2) names.Expected("two parameter names");
      s.motion.kind = StateMotion::Kind::Tree2D;
      s.motion.parameterX = FloatParameter(names.Items()[0]);
      s.motion.parameterY = FloatParameter(names.Items()[1]);
    } else {
      s.motion.kind = StateMotion::Kind::Tree1D;
      s.motion.parameterX = FloatParameter(j.At("parameter"));
    }
    JsonNode motionsNode = j.At("motions");
    std::vector<JsonNode> motions = motionsNode.Items();
    if (motions.empty()) motionsNode.Fail("a blend tree needs at least one motion");
    // Picks the one placement key this kind of tree accepts. ExpectOnlyKeys below uses it too, so
    // a "threshold" inside a 2-D tree is refused as an unknown key.
    const char* where = twoD ? "position" : "threshold";
    for (const JsonNode& motion : motions) {
      motion.ExpectOnlyKeys({"clip", where});
      BlendMotion m = ReadMotionClip(motion.At("clip"), s.name);
      JsonNode at = motion.At(where);
      if (twoD) {
        if (!at.json().is_array() || at.json().size() != 2) at.Expected("[x, y]");
        m.position = Vec2(at.Items()[0].AsFloat(), at.Items()[1].AsFloat());
      } else {
        // A 1-D threshold is kept in position.x, so the duplicate check below serves both kinds of
        // tree.
        m.position.x = at.AsFloat();
      }
      // The comparison is exact: two motions at 0.5 clash, while 0.5 and 0.51 are both kept.
      for (const BlendMotion& other : s.motion.motions)
        if (other.position == m.position) at.Fail("a second motion at the same " + std::string(where));
      s.motion.motions.push_back(std::move(m));
    }
  }

  // Resolves names against this layer alone, so a transition cannot lead into another layer.
  // Transitions are appended in file order, to their source state or to the layer's any-state
  // list.
  void ReadLayerTransitions(const JsonNode& j, AnimatorLayer& layer) {
    for (const JsonNode& t : j.List("transitions")) {
      t.ExpectOnlyKeys({"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
                        "offset", "canTransitionToSelf"});
      JsonNode from = t.At("from");
      AnimatorTransition tr;
      tr.to = StateIndex(layer, t.At("to"));
      tr.hasExitTime = t.Bool("hasExitTime", false);
      tr.exitTime = t.Float("exitTime", 1);
      if (tr.exitTime < 0) t.At("exitTime").Expected("a normalised time of 0 or more");
      tr.duration = t.Float("duration", 0);
      if (tr.duration < 0) t.At("duration").Expected("a duration of 0 or more");
      tr.fixedDuration = t.Bool("fixedDuration", true);
      tr.offset = t.Float("offset", 0);
      tr.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
      for (const JsonNode& c : t.List("conditions")) tr.conditions.push_back(ReadCondition(c));
      // With neither an exit time nor a condition, nothing would hold the transition back.
      if (!tr.hasExitTime && tr.conditions.empty())
        t.Fail("a transition without exit time needs at least one condition");
      if (from.AsName() == kAnyState) {
        layer.anyStateTransitions.push_back(std::move(tr));
      } else {
        layer.states[StateIndex(layer, from)].transitions.push_back(std::move(tr));
      }
    }
  }

  // Turns the -1 of FindState into a failure at the name's place in the file, so callers can index
  // with the result directly.
  static int StateIndex(const AnimatorLayer& layer, const JsonNode& name) {
    int s = layer.FindState(name.AsName());
    if (s < 0) name.Fail("no state \"" + name.AsName() + "\" in layer \"" + layer.name + "\"");
    return s;
  }

  // Finds the parameter first, because its type decides which modes are allowed.
  TransitionCondition ReadCondition(const JsonNode& j) {
    j.ExpectOnlyKeys({"parameter", "mode", "threshold"});
    TransitionCondition c;
    std::string name = j.Name("parameter");
    c.parameter = c_.FindParameter(name);
    if (c.parameter < 0) j.At("parameter").Fail("no parameter \"" + name + "\"");
    JsonNode modeNode = j.At("mode");
    std::string mode = modeNode.AsName();
    static const std::pair<std::string_view, ConditionMode> kModes[] = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual},
    };
    bool found = false;
    // The match is exact and case-sensitive, so "if" is not accepted for "If".
    for (const auto& [n, m] : kModes) {
      if (n == mode) {
        c.mode = m;
        found = true;
      }
    }
    if (!found) modeNode.Expected("If, IfNot, Greater, Less, Equals or NotEqual");
    ParameterType type = c_.parameters[c.parameter].type;
    bool fits = false;
    // "Equals" passes for an int but fails for a float, and a trigger takes "If" alone, so "IfNot"
    // on a trigger is refused.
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
    if (!fits) modeNode.Fail("\"" + mode + "\" does not apply to " + TypeName(type) + " \"" + name + "\"");
    // Read for every mode and 0 when left out, so "Greater" without a threshold means above 0.
    c.threshold = j.Float("threshold", 0);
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
    // Reached only by a value outside the enum; it gives every path a return.
    return {};
  }

  AnimatorController& c_;
};

}  // namespace

Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const nlohmann::json& json,
                                                                         const std::string& name,
                                                                         const std::string& file) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  try {
    Reader(*controller).Read(JsonNode(json, file));
  } catch (const JsonError& e) {
    return Result<std::shared_ptr<const AnimatorController>>::Failure(e.what());
  }
  // Converted to a pointer to const, so the callers that share the controller cannot change it
  // through this pointer.
  return std::shared_ptr<const AnimatorController>(std::move(controller));
}

}  // namespace hc
