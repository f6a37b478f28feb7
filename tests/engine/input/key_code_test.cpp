/*
 * Checks the mapping between key codes, their names and mouse button numbers. FindKey reports an
 * unknown name with an empty result and KeyFromName with an exception, and both want the exact
 * spelling, including case and spacing.
 */
#include "engine/input/key_code.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace hc {
namespace {

TEST(KeyCodeTest, EveryKeyNameRoundTrips) {
  // Casting each number up to kKeyCodeCount - 1 needs key codes without gaps, and the round trip
  // needs unique names: with a shared name, one of the two keys would come back as the other.
  for (int i = 0; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
}

TEST(KeyCodeTest, NamesUsedByScriptsAndBindings) {
  const struct {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"Space", KeyCode::Space},         {"LeftShift", KeyCode::LeftShift},
      {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
      {"F", KeyCode::F},                 {"Alpha1", KeyCode::Alpha1},
      {"Escape", KeyCode::Escape},       {"LeftAlt", KeyCode::LeftAlt},
      {"Return", KeyCode::Return},       {"F12", KeyCode::F12},
      {"Mouse0", KeyCode::Mouse0},       {"Mouse2", KeyCode::Mouse2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(KeyName(c.key), c.name);
  }
}

TEST(KeyCodeTest, UnknownNameIsAnErrorNamingIt) {
  for (const char* name : {"Spcae", "space", "", "Left Shift", "F13"}) {
    EXPECT_FALSE(FindKey(name).has_value()) << name;
    try {
      KeyFromName(name);
      // Reached only when KeyFromName returned without throwing.
      ADD_FAILURE() << "no error for \"" << name << "\"";
    } catch (const std::invalid_argument& e) {
      // The message has to quote the rejected name, so a misspelt binding can be found from the
      // error.
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + name + "\""), std::string::npos)
          << e.what();
    }
  }
}

TEST(KeyCodeTest, MouseButtonsAreKeys) {
  EXPECT_EQ(MouseButtonKey(0), KeyCode::Mouse0);
  EXPECT_EQ(MouseButtonKey(1), KeyCode::Mouse1);
  EXPECT_EQ(MouseButtonKey(2), KeyCode::Mouse2);
  // Numbers on both sides of 0 to 2 are refused instead of yielding some neighbouring key code.
  EXPECT_THROW(MouseButtonKey(3), std::out_of_range);
  EXPECT_THROW(MouseButtonKey(-1), std::out_of_range);
}

}  // namespace
}  // namespace hc
