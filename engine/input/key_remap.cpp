/*
 * Keeps a table indexed by logical key whose entries are the physical keys that press them, each
 * key starting out mapped to itself. A lookup by logical key reads one entry, while a lookup by
 * physical key scans the table. ToText() writes only the entries that differ from that starting
 * state, and FromText() applies such entries to a fresh table, so a remap survives the round trip.
 */
#include "engine/input/key_remap.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace hc {

namespace {
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
}  // namespace

KeyRemap::KeyRemap() { Reset(); }

// None is refused on either side, so its own entry stays None and every other logical key keeps a
// physical key. The key being taken over is not touched: on a fresh table, Set(Space, K) makes K
// press both K and Space, and the physical Space then presses nothing.
void KeyRemap::Set(KeyCode logical, KeyCode physical) {
  if (logical == KeyCode::None || physical == KeyCode::None) return;
  physical_[Index(logical)] = physical;
}

void KeyRemap::Reset() {
  for (int k = 0; k < kKeyCodeCount; ++k) physical_[static_cast<std::size_t>(k)] = static_cast<KeyCode>(k);
}

KeyCode KeyRemap::PhysicalFor(KeyCode logical) const { return physical_[Index(logical)]; }

std::vector<KeyCode> KeyRemap::LogicalFor(KeyCode physical) const {
  std::vector<KeyCode> keys;
  if (physical == KeyCode::None) return keys;
  for (int k = 1; k < kKeyCodeCount; ++k)
    if (physical_[static_cast<std::size_t>(k)] == physical) keys.push_back(static_cast<KeyCode>(k));
  return keys;
}

std::vector<KeyCode> KeyRemap::ConflictsOf(KeyCode logical) const {
  std::vector<KeyCode> others = LogicalFor(PhysicalFor(logical));
  std::erase(others, logical);
  return others;
}

bool KeyRemap::empty() const {
  for (int k = 0; k < kKeyCodeCount; ++k)
    if (physical_[static_cast<std::size_t>(k)] != static_cast<KeyCode>(k)) return false;
  return true;
}

std::string KeyRemap::ToText() const {
  nlohmann::json j = nlohmann::json::object();
  for (int k = 1; k < kKeyCodeCount; ++k) {
    const auto logical = static_cast<KeyCode>(k);
    if (PhysicalFor(logical) != logical) j[std::string(KeyName(logical))] = std::string(KeyName(PhysicalFor(logical)));
  }
  return j.dump();
}

KeyRemap KeyRemap::FromText(const std::string& text, std::string* error) {
  KeyRemap remap;
  if (text.empty()) return remap;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so takes the same error path as valid JSON of another type.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    if (error) *error = "key bindings are not a JSON object; every key keeps its place";
    return remap;
  }
  std::string skipped;
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::optional<KeyCode> logical = FindKey(it.key());
    std::optional<KeyCode> physical = it.value().is_string() ? FindKey(it.value().get<std::string>()) : std::nullopt;
    // Set() ignores None without a word, so None is caught here to be listed in the error along
    // with the unknown names.
    if (!logical || !physical || *logical == KeyCode::None || *physical == KeyCode::None) {
      skipped += (skipped.empty() ? "" : ", ") + it.key();
      continue;
    }
    remap.Set(*logical, *physical);
  }
  if (error && !skipped.empty()) *error = "key bindings name unknown keys (" + skipped + "); those keep their places";
  return remap;
}

}  // namespace hc
