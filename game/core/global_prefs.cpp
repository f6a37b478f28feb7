/*
 * Getters and setters go straight to the preference store and keep no copy here, so a read
 * reflects the latest write under that key, whoever made it. Defaults are supplied only on
 * reading. Setters pass values on unchecked, so keeping a volume or level within its range is up
 * to the caller.
 */
#include "game/core/global_prefs.h"

#include "game/core/saturating.h"
#include "engine/platform/prefs.h"

using hc::Prefs;

std::int32_t GlobalPrefs::TotalCoins() { return Prefs::GetInt(Currency, 0); }
void GlobalPrefs::setTotalCoins(std::int32_t value) { Prefs::SetInt(Currency, value); }
// A read, a capped sum and a write: 2147483600 plus 100 is stored as 2147483647. A negative amount
// takes coins away and may bring the total below zero.
void GlobalPrefs::addTotalCoins(std::int32_t amount) { setTotalCoins(SaturatingAdd(TotalCoins(), amount)); }

std::int32_t GlobalPrefs::SelectedCar() { return Prefs::GetInt(CarIndex, 0); }
void GlobalPrefs::setSelectedCar(std::int32_t value) { Prefs::SetInt(CarIndex, value); }

std::int32_t GlobalPrefs::SelectedControls() { return Prefs::GetInt(Controls, 0); }
void GlobalPrefs::setSelectedControls(std::int32_t value) { Prefs::SetInt(Controls, value); }

std::int32_t GlobalPrefs::LevelNo() { return Prefs::GetInt(Level, 1); }
void GlobalPrefs::setLevelNo(std::int32_t value) { Prefs::SetInt(Level, value); }

float GlobalPrefs::SoundVolume() { return Prefs::GetFloat(Sound, 1.0f); }
void GlobalPrefs::setSoundVolume(float value) { Prefs::SetFloat(Sound, value); }

float GlobalPrefs::MusicVolume() { return Prefs::GetFloat(Music, 0.7f); }
void GlobalPrefs::setMusicVolume(float value) { Prefs::SetFloat(Music, value); }

float GlobalPrefs::GameVolume() { return Prefs::GetFloat(Volume, 1.0f); }
void GlobalPrefs::setGameVolume(float value) { Prefs::SetFloat(Volume, value); }

std::int32_t GlobalPrefs::LanguageSet() { return Prefs::GetInt(Language, 0); }
void GlobalPrefs::setLanguageSet(std::int32_t value) { Prefs::SetInt(Language, value); }
