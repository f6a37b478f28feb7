#pragma once

#include "engine/core/field_codec.h"

// The "GameSettings" settings record. The menu's sound toggles keep their state in the two
// volumes; the record changes in memory only.
struct GameSettings {
  float timeScale = 1;
  int framerate = 60;
  bool showFPSCounter = false;
  float MusicVolume = 0.7f;
  float SFXVolume = 0.9f;

  static void Describe(hc::RecordBuilder<GameSettings>& b) {
    b.Field("timeScale", &GameSettings::timeScale)
        .Field("framerate", &GameSettings::framerate)
        .Field("showFPSCounter", &GameSettings::showFPSCounter)
        .Field("MusicVolume", &GameSettings::MusicVolume)
        .Field("SFXVolume", &GameSettings::SFXVolume);
  }
};
