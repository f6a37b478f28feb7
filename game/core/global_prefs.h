#pragma once

#include <cstdint>
#include <string_view>

// The most used preference keys behind typed accessors, so that every screen reads and writes
// them alike. Each property is a static pair: `Name()` reads the key with its default,
// `setName(value)` writes that key and nothing else.
class GlobalPrefs {
 public:
  // "Coins", default 0.
  static std::int32_t TotalCoins();
  static void setTotalCoins(std::int32_t value);
  // Adds `amount` to "Coins", stopping at the int range rather than wrapping round.
  static void addTotalCoins(std::int32_t amount);
  // "CarIndex", default 0: the selected playable character.
  static std::int32_t SelectedCar();
  static void setSelectedCar(std::int32_t value);
  // "SelectedControls", default 0.
  static std::int32_t SelectedControls();
  static void setSelectedControls(std::int32_t value);
  // "CurrentLevel", default 1: the 1-based level the gameplay scene sets up.
  static std::int32_t LevelNo();
  static void setLevelNo(std::int32_t value);
  // "SoundSFX", default 1: sound-effect volume, 0 to 1.
  static float SoundVolume();
  static void setSoundVolume(float value);
  // "MusicSFX", default 0.7: music volume, 0 to 1.
  static float MusicVolume();
  static void setMusicVolume(float value);
  // "Volume", default 1: overall volume, 0 to 1.
  static float GameVolume();
  static void setGameVolume(float value);
  // "LanguageSet", default 0.
  static std::int32_t LanguageSet();
  static void setLanguageSet(std::int32_t value);

 private:
  // The key literals, in their fixed order; constants, so nothing can change them after start.
  static constexpr std::string_view Currency = "Coins";
  static constexpr std::string_view CarIndex = "CarIndex";
  static constexpr std::string_view Controls = "SelectedControls";
  static constexpr std::string_view Level = "CurrentLevel";
  static constexpr std::string_view Sound = "SoundSFX";
  static constexpr std::string_view Music = "MusicSFX";
  static constexpr std::string_view Volume = "Volume";
  static constexpr std::string_view Language = "LanguageSet";
};
