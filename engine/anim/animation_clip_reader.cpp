#include "engine/anim/animation_clip_reader.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace hc {

namespace {

using Json = nlohmann::json;

constexpr float kUnitTolerance = 1e-3f;

// A problem at a place inside the file ("bones.LeftHand.times[2]").
struct ClipError {
  std::string place;
  std::string what;
};

[[noreturn]] void Fail(const std::string& place, const std::string& what) {
  throw ClipError{place, what};
}

[[noreturn]] void Expected(const std::string& place, const std::string& what, const Json& got) {
  std::string shown = got.dump();
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  Fail(place, "expected " + what + ", got " + shown);
}

std::string At(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}
std::string At(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

void OnlyKeys(const Json& j, const std::string& place,
              std::initializer_list<std::string_view> keys) {
  if (!j.is_object()) Expected(place.empty() ? "the file" : place, "an object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view k : keys) known = known || it.key() == k;
    if (!known) Fail(place, "unknown key \"" + it.key() + "\"");
  }
}

float Number(const Json& j, const std::string& place) {
  if (!j.is_number() || !std::isfinite(j.get<double>())) Expected(place, "a number", j);
  return j.get<float>();
}

const Json& Required(const Json& obj, const char* key, const std::string& place) {
  if (!obj.contains(key)) Fail(place, "missing \"" + std::string(key) + "\"");
  return obj[key];
}

const Json& Array(const Json& j, const std::string& place) {
  if (!j.is_array()) Expected(place, "a list", j);
  return j;
}

class Reader {
 public:
  explicit Reader(AnimationClip& clip) : c_(clip) {}

  void Read(const Json& j) {
    OnlyKeys(j, "", {"length", "loop", "bones", "hips", "events"});
    c_.length = Number(Required(j, "length", ""), "length");
    if (!(c_.length > 0)) Expected("length", "a positive number of seconds", j["length"]);
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) Expected("loop", "true or false", j["loop"]);
      c_.loop = j["loop"].get<bool>();
    }
    if (j.contains("bones")) ReadBones(j["bones"]);
    if (j.contains("hips")) ReadHips(j["hips"]);
    if (j.contains("events")) ReadEvents(j["events"]);
  }

 private:
  void ReadBones(const Json& j) {
    if (!j.is_object()) Expected("bones", "a table of bone names to rotation keys", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string place = At("bones", it.key());
      auto bone = HumanBoneFromName(it.key());
      if (!bone) Fail("bones", "unknown bone \"" + it.key() + "\"");
      OnlyKeys(it.value(), place, {"times", "rotations"});
      BoneRotationTrack& track = c_.bones[static_cast<int>(*bone)];
      track.times = Times(Required(it.value(), "times", place), At(place, "times"));
      const Json& keys = Array(Required(it.value(), "rotations", place), At(place, "rotations"));
      MatchingCount(keys, track.times.size(), At(place, "rotations"));
      for (std::size_t i = 0; i < keys.size(); ++i)
        track.rotations.push_back(Rotation(keys[i], At(At(place, "rotations"), i)));
    }
  }

  void ReadHips(const Json& j) {
    OnlyKeys(j, "hips", {"times", "positions"});
    c_.hips.times = Times(Required(j, "times", "hips"), "hips.times");
    const Json& keys = Array(Required(j, "positions", "hips"), "hips.positions");
    MatchingCount(keys, c_.hips.times.size(), "hips.positions");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::string place = At("hips.positions", i);
      if (!keys[i].is_array() || keys[i].size() != 3) Expected(place, "[x, y, z]", keys[i]);
      c_.hips.positions.emplace_back(Number(keys[i][0], At(place, 0)),
                                     Number(keys[i][1], At(place, 1)),
                                     Number(keys[i][2], At(place, 2)));
    }
  }

  void ReadEvents(const Json& j) {
    Array(j, "events");
    float previous = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
      std::string place = At("events", i);
      OnlyKeys(j[i], place, {"time", "function", "argument"});
      AnimationEvent e;
      e.time = Number(Required(j[i], "time", place), At(place, "time"));
      if (e.time < 0 || e.time > c_.length)
        Expected(At(place, "time"), "a time within 0.." + Shown(c_.length), j[i]["time"]);
      if (e.time < previous) Fail(At(place, "time"), "events must be in time order");
      previous = e.time;
      const Json& f = Required(j[i], "function", place);
      if (!f.is_string() || f.get<std::string>().empty())
        Expected(At(place, "function"), "an operation name", f);
      e.function = f.get<std::string>();
      if (j[i].contains("argument")) e.argument = Argument(j[i]["argument"], At(place, "argument"));
      c_.events.push_back(std::move(e));
    }
  }

  std::vector<float> Times(const Json& j, const std::string& place) const {
    Array(j, place);
    if (j.empty()) Fail(place, "a track needs at least one key");
    std::vector<float> times;
    times.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      float t = Number(j[i], At(place, i));
      if (t < 0 || t > c_.length) Expected(At(place, i), "a time within 0.." + Shown(c_.length), j[i]);
      if (!times.empty() && t <= times.back())
        Fail(At(place, i), "times must ascend (" + Shown(t) + " after " + Shown(times.back()) + ")");
      times.push_back(t);
    }
    return times;
  }

  static void MatchingCount(const Json& keys, std::size_t times, const std::string& place) {
    if (keys.size() != times)
      Fail(place, std::to_string(keys.size()) + " keys for " + std::to_string(times) + " times");
  }

  static Quat Rotation(const Json& j, const std::string& place) {
    if (!j.is_array() || j.size() != 4) Expected(place, "[x, y, z, w]", j);
    Quat q(Number(j[3], At(place, 3)), Number(j[0], At(place, 0)), Number(j[1], At(place, 1)),
           Number(j[2], At(place, 2)));
    float length = glm::length(q);
    if (std::abs(length - 1) > kUnitTolerance)
      Expected(place, "a unit quaternion", j);
    return q / length;
  }

  static OpArg Argument(const Json& j, const std::string& place) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) {
      if (j.get<double>() < -2147483648.0 || j.get<double>() > 2147483647.0)
        Expected(place, "an integer of 32 bits", j);
      return j.get<int>();
    }
    if (j.is_number()) return Number(j, place);
    Expected(place, "a text, a number or true/false", j);
  }

  static std::string Shown(float v) {
    Json j = v;
    return j.dump();
  }

  AnimationClip& c_;
};

}  // namespace

Result<AnimationClipPtr> ReadAnimationClip(const nlohmann::json& json, const std::string& name,
                                           const std::string& file) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  try {
    Reader(*clip).Read(json);
  } catch (const ClipError& e) {
    std::string where = e.place.empty() ? file : file + " at " + e.place;
    return Result<AnimationClipPtr>::Failure(where + ": " + e.what);
  }
  return AnimationClipPtr(std::move(clip));
}

}  // namespace hc
