/*
 * Gives typed, checked access to a parsed JSON document by wrapping a value in a node that holds a
 * pointer to it, the shared file name and the path to its place. Callers walk down with At, Find,
 * Members or Items, where each step makes child nodes with a longer path, and read a leaf with the
 * As getters. A wrong kind, range or key ends in Fail, which throws a JsonError built from that
 * file name and path. Nodes do not copy the document, so it must stay alive and unchanged while
 * they are used.
 */
#include "engine/platform/json_node.h"

#include <algorithm>
#include <cmath>

namespace hc {

namespace {
std::string Shown(const nlohmann::json& value) {
  // Only flat values are written out: a deep one is described, never walked.
  if (value.is_object()) return value.empty() ? "{}" : "an object";
  if (value.is_array()) return value.empty() ? "[]" : "a list";
  // At most 60 bytes of the dump come back: one of 61 is cut to 57 plus the three dots.
  std::string shown = value.dump();
  return shown.size() > 60 ? shown.substr(0, 57) + "..." : shown;
}

// An empty place is the top of the file, so the key stands alone there: "tag", not ".tag".
std::string Joined(const std::string& place, const std::string& key) {
  return place.empty() ? key : place + "." + key;
}
}  // namespace

JsonError::JsonError(const std::string& file, const std::string& place, const std::string& what)
    : std::runtime_error(place.empty()  ? (file.empty() ? what : file + ": " + what)
                         : file.empty() ? place + ": " + what
                                        : file + " at " + place + ": " + what) {}

JsonNode::JsonNode(const nlohmann::json& value, std::string file, std::string place)
    : JsonNode(value, std::make_shared<const std::string>(std::move(file)), std::move(place)) {}

JsonNode::JsonNode(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string place)
    : value_(&value), file_(std::move(file)), place_(std::move(place)) {}

void JsonNode::Fail(const std::string& what) const { throw JsonError(*file_, place_, what); }

void JsonNode::Expected(const std::string& what) const { Fail("expected " + what + ", got " + Shown(*value_)); }

std::string JsonNode::AsText() const {
  if (!value_->is_string()) Expected("a text");
  return value_->get<std::string>();
}

std::string JsonNode::AsName() const {
  // get_ref throws the library's own type error on a value that is not a string, so the kind must
  // be tested first.
  if (!value_->is_string() || value_->get_ref<const std::string&>().empty()) Expected("a non-empty text");
  return value_->get<std::string>();
}

double JsonNode::AsNumber() const {
  if (!value_->is_number() || !std::isfinite(value_->get<double>())) Expected("a number");
  return value_->get<double>();
}

float JsonNode::AsFloat() const {
  double v = AsNumber();
  // Compared as a double before the cast, since converting an out-of-range double to float is
  // undefined; 1e39 is refused here.
  if (std::abs(v) > std::numeric_limits<float>::max()) Expected("a number within the range of a float");
  return static_cast<float>(v);
}

std::int64_t JsonNode::AsInt(std::int64_t min, std::int64_t max) const {
  // Whole numbers from the parser are unsigned when not negative; both kinds are checked
  // against the same range.
  bool fits = false;
  std::int64_t v = 0;
  // is_number_integer is also true for unsigned values, so this test must come first.
  // 9223372036854775808 is one above the int64 maximum: without the check it would turn negative
  // in the cast and could pass a low min.
  if (value_->is_number_unsigned()) {
    auto u = value_->get<std::uint64_t>();
    fits = u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    v = static_cast<std::int64_t>(u);
  } else if (value_->is_number_integer()) {
    fits = true;
    v = value_->get<std::int64_t>();
  }
  if (!fits || v < min || v > max) {
    // Expected throws, so only the first matching wording is used. The unbounded case must precede
    // the next one, which would otherwise print the int64 minimum as a lower limit.
    if (min == std::numeric_limits<std::int64_t>::min() && max == std::numeric_limits<std::int64_t>::max())
      Expected("a whole number");
    if (max == std::numeric_limits<std::int64_t>::max()) Expected("a whole number of at least " + std::to_string(min));
    Expected("a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return v;
}

bool JsonNode::AsBool() const {
  if (!value_->is_boolean()) Expected("true or false");
  return value_->get<bool>();
}

void JsonNode::ExpectObject() const {
  if (!value_->is_object()) Expected("an object");
}

void JsonNode::ExpectOnlyKeys(std::initializer_list<std::string_view> known) const {
  ExpectObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) Fail("unknown key \"" + it.key() + "\"");
  }
}

bool JsonNode::Has(std::string_view key) const {
  ExpectObject();
  return value_->contains(key);
}

JsonNode JsonNode::At(std::string_view key) const {
  auto found = Find(key);
  if (!found) Fail("missing \"" + std::string(key) + "\"");
  return *found;
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
  ExpectObject();
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return Member(it.key(), *it);
}

// nlohmann::json keeps object keys sorted, so members come in key order, not in file order.
std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
  ExpectObject();
  std::vector<std::pair<std::string, JsonNode>> members;
  members.reserve(value_->size());
  for (auto it = value_->begin(); it != value_->end(); ++it) members.emplace_back(it.key(), Member(it.key(), *it));
  return members;
}

// The fallback stands in only for an absent key; a key present with null or another wrong kind
// still throws. The same holds for the getters with a fallback below.
std::string JsonNode::Text(std::string_view key, const std::string& fallback) const {
  auto found = Find(key);
  return found ? found->AsText() : fallback;
}

double JsonNode::Number(std::string_view key, double fallback) const {
  auto found = Find(key);
  return found ? found->AsNumber() : fallback;
}

float JsonNode::Float(std::string_view key, float fallback) const {
  auto found = Find(key);
  return found ? found->AsFloat() : fallback;
}

bool JsonNode::Bool(std::string_view key, bool fallback) const {
  auto found = Find(key);
  return found ? found->AsBool() : fallback;
}

std::vector<JsonNode> JsonNode::Items() const {
  if (!value_->is_array()) Expected("a list");
  std::vector<JsonNode> items;
  items.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i)
    items.push_back(JsonNode((*value_)[i], file_, place_ + "[" + std::to_string(i) + "]"));
  return items;
}

std::vector<JsonNode> JsonNode::List(std::string_view key) const {
  auto found = Find(key);
  return found ? found->Items() : std::vector<JsonNode>{};
}

JsonNode JsonNode::Member(const std::string& key, const nlohmann::json& value) const {
  return JsonNode(value, file_, Joined(place_, key));
}

}  // namespace hc
