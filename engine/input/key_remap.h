#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/key_code.h"

namespace hc {

// The player's choice of keys. The game reads logical keys (the names its bindings use: "Space"
// jumps); each logical key is pressed by one physical key of the keyboard or mouse, itself
// unless remapped. One physical key may then press several logical keys: a conflict, which the
// settings screen warns about. Game controllers press logical keys directly, through their own
// bindings, so a remapped keyboard leaves the pad as it was.
class KeyRemap {
 public:
  KeyRemap();

  // The physical key that presses `logical` from now on (`logical` itself resets it).
  void Set(KeyCode logical, KeyCode physical);
  void Reset();
  KeyCode PhysicalFor(KeyCode logical) const;
  // The logical keys that `physical` presses, in key order; empty when it has been moved away.
  std::vector<KeyCode> LogicalFor(KeyCode physical) const;
  // The other logical keys that `physical` also presses (besides `logical`).
  std::vector<KeyCode> ConflictsOf(KeyCode logical) const;
  bool empty() const;

  // {"Space": "K", "W": "I"}: only the changed keys. Entries naming unknown keys are skipped and
  // those keys keep their places; the error text says which.
  std::string ToText() const;
  static KeyRemap FromText(const std::string& text, std::string* error = nullptr);

 private:
  std::array<KeyCode, kKeyCodeCount> physical_;
};

}  // namespace hc
