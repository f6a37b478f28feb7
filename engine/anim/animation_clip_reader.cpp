/*
 * Builds an AnimationClip from parsed JSON, checking the data as it goes. Reader fills the clip
 * section by section, starting with the length, since track and event times are checked against
 * it. The first fault found ends the read with a JsonError, which ReadAnimationClip turns into a
 * failed Result. The checks here are what the sampling code relies on: ascending times and one key
 * per time.
 */
#include "engine/anim/animation_clip_reader.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/platform/json_node.h"

namespace hc {

namespace {

constexpr float kUnitTolerance = 1e-3f;

// Writes a number for an error message as JSON does: 2 becomes 2.0, where std::to_string would
// give 2.000000.
std::string Shown(float v) { return nlohmann::json(v).dump(); }

class Reader {
 public:
  explicit Reader(AnimationClip& clip) : c_(clip) {}

  void Read(const JsonNode& j) {
    j.ExpectOnlyKeys({"length", "loop", "bones", "hips", "events"});
    JsonNode length = j.At("length");
    c_.length = length.AsFloat();
    // Written as a negated test so that NaN would be refused too, along with zero and negatives.
    // Later code divides by the length.
    if (!(c_.length > 0)) length.Expected("a positive number of seconds");
    c_.loop = j.Bool("loop", false);
    if (auto bones = j.Find("bones")) ReadBones(*bones);
    if (auto hips = j.Find("hips")) ReadHips(*hips);
    if (auto events = j.Find("events")) ReadEvents(*events);
  }

 private:
  void ReadBones(const JsonNode& j) {
    if (!j.json().is_object()) j.Expected("a table of bone names to rotation keys");
    for (const auto& [name, track] : j.Members()) {
      auto bone = HumanBoneFromName(name);
      if (!bone) j.Fail("unknown bone \"" + name + "\"");
      track.ExpectOnlyKeys({"times", "rotations"});
      BoneRotationTrack& out = c_.bones[static_cast<int>(*bone)];
      // Times are read first because their count is what Keys holds the rotations to.
      out.times = Times(track.At("times"));
      JsonNode keys = track.At("rotations");
      for (const JsonNode& key : Keys(keys, out.times.size())) out.rotations.push_back(Rotation(key));
    }
  }

  void ReadHips(const JsonNode& j) {
    j.ExpectOnlyKeys({"times", "positions"});
    c_.hips.times = Times(j.At("times"));
    for (const JsonNode& key : Keys(j.At("positions"), c_.hips.times.size())) {
      std::vector<JsonNode> xyz = key.Items();
      if (xyz.size() != 3) key.Expected("[x, y, z]");
      c_.hips.positions.emplace_back(xyz[0].AsFloat(), xyz[1].AsFloat(), xyz[2].AsFloat());
    }
  }

  void ReadEvents(const JsonNode& j) {
    float previous = 0;
    for (const JsonNode& e : j.Items()) {
      e.ExpectOnlyKeys({"time", "function", "argument"});
      AnimationEvent event;
      JsonNode time = e.At("time");
      event.time = time.AsFloat();
      if (event.time < 0 || event.time > c_.length)
        time.Expected("a time within 0.." + Shown(c_.length));
      // Events may share a time, unlike track keys; they then keep their order in the file.
      if (event.time < previous) time.Fail("events must be in time order");
      previous = event.time;
      JsonNode function = e.At("function");
      if (!function.json().is_string() || function.json().get_ref<const std::string&>().empty())
        function.Expected("an operation name");
      event.function = function.AsText();
      if (auto argument = e.Find("argument")) event.argument = Argument(*argument);
      c_.events.push_back(std::move(event));
    }
  }

  // Returns at least one time, all within the clip and strictly ascending. The search for a key
  // span needs that order, and a repeated time would leave a span of zero length.
  std::vector<float> Times(const JsonNode& j) const {
    std::vector<JsonNode> items = j.Items();
    if (items.empty()) j.Fail("a track needs at least one key");
    std::vector<float> times;
    times.reserve(items.size());
    for (const JsonNode& item : items) {
      float t = item.AsFloat();
      if (t < 0 || t > c_.length) item.Expected("a time within 0.." + Shown(c_.length));
      if (!times.empty() && t <= times.back())
        item.Fail("times must ascend (" + Shown(t) + " after " + Shown(times.back()) + ")");
      times.push_back(t);
    }
    return times;
  }

  // The keys of a track, one per time.
  static std::vector<JsonNode> Keys(const JsonNode& j, std::size_t times) {
    std::vector<JsonNode> keys = j.Items();
    if (keys.size() != times)
      j.Fail(std::to_string(keys.size()) + " keys for " + std::to_string(times) + " times");
    return keys;
  }

  static Quat Rotation(const JsonNode& j) {
    std::vector<JsonNode> xyzw = j.Items();
    if (xyzw.size() != 4) j.Expected("[x, y, z, w]");
    // The file stores x, y, z, w, while the quaternion constructor takes w first.
    Quat q(xyzw[3].AsFloat(), xyzw[0].AsFloat(), xyzw[1].AsFloat(), xyzw[2].AsFloat());
    float length = glm::length(q);
    if (std::abs(length - 1) > kUnitTolerance)
      j.Fail("expected a unit quaternion, got one of length " + Shown(length));
    // Dividing by the length removes the small error the tolerance let through, so stored keys are
    // unit length up to float rounding.
    return q / length;
  }

  // The JSON type picks the argument type. Integers are tested before numbers in general, because
  // is_number is true for them as well: 3 becomes an int and 3.0 a float.
  static OpArg Argument(const JsonNode& j) {
    const nlohmann::json& v = j.json();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return static_cast<int>(j.AsInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (v.is_number()) return j.AsFloat();
    j.Expected("a text, a number or true/false");
  }

  AnimationClip& c_;
};

}  // namespace

Result<AnimationClipPtr> ReadAnimationClip(const nlohmann::json& json, const std::string& name,
                                           const std::string& file) {
  // The clip stays local until it has been read in full, so on a JsonError the half-filled one is
  // dropped and callers never see it.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  try {
    Reader(*clip).Read(JsonNode(json, file));
  } catch (const JsonError& e) {
    return Result<AnimationClipPtr>::Failure(e.what());
  }
  return AnimationClipPtr(std::move(clip));
}

}  // namespace hc
