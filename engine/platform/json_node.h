#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace hc {

// A data file that does not say what it should: "<file> at <place>: <what>", the place a path
// into the file ("objects[0].components[2].fields.speed"), left out at the top of the file.
class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& file, const std::string& place, const std::string& what);
};

// A value inside a parsed JSON file that knows the file and its place there, so that every
// reader checks kinds and keys the same way and every message says where. Getters throw
// JsonError: "scenes/A.json at objects[0].tag: expected a text, got 5". A node refers to the
// document, which must outlive it.
class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string file, std::string place = {});

  const nlohmann::json& json() const { return *value_; }
  const std::string& file() const { return *file_; }
  const std::string& place() const { return place_; }

  [[noreturn]] void Fail(const std::string& what) const;
  // "expected <what>, got <the value, shortened>".
  [[noreturn]] void Expected(const std::string& what) const;

  // The value itself, of one kind.
  std::string AsText() const;
  // A text that is not empty (names, paths).
  std::string AsName() const;
  double AsNumber() const;
  // A number a float holds without becoming infinite.
  float AsFloat() const;
  std::int64_t AsInt(std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                     std::int64_t max = std::numeric_limits<std::int64_t>::max()) const;
  bool AsBool() const;

  // An object's members. Every getter below first checks that this is an object.
  void ExpectObject() const;
  // A key outside `known` is a mistake (a misspelt option), not an option left out.
  void ExpectOnlyKeys(std::initializer_list<std::string_view> known) const;
  bool Has(std::string_view key) const;
  // A member that must be there.
  JsonNode At(std::string_view key) const;
  std::optional<JsonNode> Find(std::string_view key) const;
  std::vector<std::pair<std::string, JsonNode>> Members() const;

  std::string Text(std::string_view key) const { return At(key).AsText(); }
  std::string Text(std::string_view key, const std::string& fallback) const;
  std::string Name(std::string_view key) const { return At(key).AsName(); }
  double Number(std::string_view key) const { return At(key).AsNumber(); }
  double Number(std::string_view key, double fallback) const;
  float Float(std::string_view key) const { return At(key).AsFloat(); }
  float Float(std::string_view key, float fallback) const;
  bool Bool(std::string_view key) const { return At(key).AsBool(); }
  bool Bool(std::string_view key, bool fallback) const;

  // A list's elements; List(key) is empty when the key is absent.
  std::vector<JsonNode> Items() const;
  std::vector<JsonNode> List(std::string_view key) const;

 private:
  JsonNode(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string place);
  JsonNode Member(const std::string& key, const nlohmann::json& value) const;

  const nlohmann::json* value_;
  std::shared_ptr<const std::string> file_;  // shared by every node of one file
  std::string place_;
};

}  // namespace hc
