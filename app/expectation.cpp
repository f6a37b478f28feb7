/*
 * Tests one script expectation against the running game and words the mismatch. Check picks a
 * checker by the type held in the variant; the checker reads live state, returns nothing when the
 * expectation holds, and otherwise returns a message with what was found. Field values are
 * compared through JsonMatches and preferences through PrefMatches, with the same number
 * tolerance. Nothing is kept between calls.
 */
#include "app/expectation.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "app/scene_query.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "kits/ads/ads.h"
#include "kits/adsdraw/ad_layout.h"

namespace hc::app {

namespace {

using Json = nlohmann::json;
using Failure = std::optional<std::string>;

std::string Describe(const PrefValue& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return fmt::format("int {}", *i);
  if (auto* f = std::get_if<float>(&v)) return fmt::format("float {}", *f);
  // Dumping the text as JSON quotes and escapes it, so an empty value or a line break shows up in
  // the message.
  return fmt::format("text {}", Json(std::get<std::string>(v)).dump());
}

bool PrefMatches(const PrefValue& actual, const PrefValue& expected) {
  // The type is part of the match: int 5 does not match float 5. This test also keeps the std::get
  // below from throwing on a different alternative.
  if (actual.index() != expected.index()) return false;
  if (auto* f = std::get_if<float>(&actual)) return std::fabs(*f - std::get<float>(expected)) <= kNumberTolerance;
  return actual == expected;
}

// Needs at least one bound: with `min` unset, the last line reads `max` without testing it.
std::string Range(const FieldIs& e) {
  if (e.min && e.max) return fmt::format("from {} to {}", *e.min, *e.max);
  if (e.min) return fmt::format("at least {}", *e.min);
  return fmt::format("at most {}", *e.max);
}

Failure CheckScene(const SceneIs& e) {
  std::string active = SceneManager::ActiveSceneName();
  if (active == e.name) return std::nullopt;
  return fmt::format("scene is \"{}\", expected \"{}\"", active, e.name);
}

Failure CheckPref(const PrefIs& e) {
  const PrefEntries& entries = Prefs::Store().Entries();
  auto it = entries.find(e.key);
  if (it == entries.end()) return fmt::format("pref \"{}\" is not set, expected {}", e.key, Describe(e.value));
  if (PrefMatches(it->second, e.value)) return std::nullopt;
  return fmt::format("pref \"{}\" is {}, expected {}", e.key, Describe(it->second), Describe(e.value));
}

Failure CheckActive(const ActiveIs& e) {
  GameObject* go = FindObjectByPath(e.path);
  // A missing object fails even when the expectation is "inactive", so a mistyped path cannot
  // pass.
  if (!go) return fmt::format("no object at \"{}\"", e.path);
  if (go->activeInHierarchy() == e.value) return std::nullopt;
  return fmt::format("\"{}\" is {}, expected {}", e.path, go->activeInHierarchy() ? "active" : "inactive",
                     e.value ? "active" : "inactive");
}

// Reads the field through its getter as JSON, narrows it to one element when an index is given,
// then compares it with a value or a range.
Failure CheckField(const FieldIs& e) {
  auto target = FindField(e.field);
  if (!target) return target.Error();
  Json actual = target.Value().field->get(target.Value().component);
  std::string name = e.field.component.type + "." + e.field.name;
  if (e.index) {
    // The array test comes first because size() also answers for other JSON kinds. A list of three
    // refuses index 3, and a negative index becomes a huge size_t and is refused as well.
    if (!actual.is_array() || static_cast<std::size_t>(*e.index) >= actual.size())
      return fmt::format("{} is {}, which has no element {}", name, actual.dump(), *e.index);
    name += "[" + std::to_string(*e.index) + "]";
    // The element lives inside `actual`, so it is copied out before `actual` is overwritten.
    actual = Json(actual[static_cast<std::size_t>(*e.index)]);
  }
  // An exact value takes precedence: when one is given, the bounds are not looked at.
  if (e.value) {
    if (JsonMatches(actual, *e.value)) return std::nullopt;
    return fmt::format("{} is {}, expected {}", name, actual.dump(), e.value->dump());
  }
  if (!actual.is_number()) return fmt::format("{} is {}, expected a number {}", name, actual.dump(), Range(e));
  double v = actual.get<double>();
  // An unset bound passes, and a set one is widened by the tolerance: with a minimum of 1, 0.99995
  // passes and 0.999 fails.
  bool inside = (!e.min || v >= *e.min - kNumberTolerance) && (!e.max || v <= *e.max + kNumberTolerance);
  if (inside) return std::nullopt;
  return fmt::format("{} is {}, expected {}", name, actual.dump(), Range(e));
}

Failure CheckFile(const FileExists& e) {
  std::error_code ec;
  // The error_code overload does not throw; a lookup that fails, for instance on a denied
  // directory, counts as missing.
  bool exists = std::filesystem::exists(DataFolder::Path() / e.path, ec);
  if (exists == e.exists) return std::nullopt;
  return fmt::format("file \"{}\" {} in the data folder {}", e.path.string(), exists ? "exists" : "is missing",
                     DataFolder::Path().string());
}

// Passes when the object's rectangle lies wholly on the screen and, if a banner is expected, does
// not overlap it. The screen test comes first and applies in both cases.
Failure CheckClearOfBanner(const ClearOfBanner& e) {
  GameObject* go = FindObjectByPath(e.path);
  if (!go) return fmt::format("no object at \"{}\"", e.path);
  const Rect rect = ScreenRectOf(*go);
  const Rect screen = Canvas::ScreenPixels();
  const auto describe = [](const Rect& r) { return fmt::format("({}, {})-({}, {})", r.min.x, r.min.y, r.max.x, r.max.y); };
  // The comparisons are strict, so an object flush with the screen's edge still counts as inside.
  if (rect.min.x < screen.min.x || rect.min.y < screen.min.y || rect.max.x > screen.max.x || rect.max.y > screen.max.y)
    return fmt::format("\"{}\" at {} leaves the screen {}", e.path, describe(rect), describe(screen));
  if (!e.bannerShown) return std::nullopt;
  ads::HouseAdService* house = ads::Ads::House();
  // When a banner is expected, its absence is a failure; otherwise the overlap test would pass
  // with nothing to overlap.
  if (!house || !house->overlay().banner) return fmt::format("no banner shows beside \"{}\"", e.path);
  const ads::AdBox box = ads::BannerBox(house->overlay().banner->position, house->overlay().banner->type,
                                        glm::ivec2(screen.width(), screen.height()));
  const Rect banner{box.min, box.max};
  const Rect overlap = rect.Intersect(banner);
  // Needs a positive overlap both ways: an object that ends exactly where the banner begins is
  // clear of it.
  if (overlap.width() <= 0 || overlap.height() <= 0) return std::nullopt;
  return fmt::format("\"{}\" at {} is under the banner at {}", e.path, describe(rect), describe(banner));
}

}  // namespace

bool JsonMatches(const Json& actual, const Json& expected) {
  // Integers and floats are both compared as doubles, so 1 matches 1.0.
  if (actual.is_number() && expected.is_number())
    return std::fabs(actual.get<double>() - expected.get<double>()) <= kNumberTolerance;
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!JsonMatches(actual[i], expected[i])) return false;
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    // With equal sizes, finding each expected key in `actual` also proves that `actual` has no
    // extra ones.
    if (actual.size() != expected.size()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (!actual.contains(it.key()) || !JsonMatches(actual[it.key()], it.value())) return false;
    return true;
  }
  // Reached by text, booleans, null and mixed kinds; a number never equals the text that spells
  // it.
  return actual == expected;
}

std::optional<std::string> Check(const Expectation& expectation) {
  return std::visit(
      [](const auto& e) -> Failure {
        using E = std::decay_t<decltype(e)>;
        // The last branch takes whatever type is left, so a new kind of expectation needs its own
        // branch before it.
        if constexpr (std::is_same_v<E, SceneIs>) return CheckScene(e);
        else if constexpr (std::is_same_v<E, PrefIs>) return CheckPref(e);
        else if constexpr (std::is_same_v<E, ActiveIs>) return CheckActive(e);
        else if constexpr (std::is_same_v<E, FieldIs>) return CheckField(e);
        else if constexpr (std::is_same_v<E, FileExists>) return CheckFile(e);
        else return CheckClearOfBanner(e);
      },
      expectation);
}

}  // namespace hc::app
