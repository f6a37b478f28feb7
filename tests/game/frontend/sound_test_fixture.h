#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"
#include "kits/sound/sound_kit.h"
#include "tests/support/temp_folder.h"

// A headless engine over the stock assets, a silent backend to read what played, and fresh
// preferences, listener volume and kit factors.
class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hc::RegisterAudioTypes();
    hc::RegisterUiTypes();
    RegisterGameTypes();
  }
  SoundTest() {
    hc::Prefs::DeleteAll();
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
    hc::AudioListener::setVolume(1.0f);
    hc::sound::SoundKit::setGlobalVolume(1.0f);
    hc::sound::SoundKit::setGlobalMusicVolume(1.0f);
    hc::sound::SoundKit::setGlobalSoundVolume(1.0f);
  }
  ~SoundTest() override {
    hc::Prefs::DeleteAll();
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
  }

  void Frames(int n, float seconds = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }
  // Replaces the stock record: an assets root holding only resources/AudioPlayer.json.
  void UseRecord(const std::string& json) {
    std::filesystem::create_directories(temp / "resources");
    std::ofstream(temp / "resources/AudioPlayer.json") << json;
    hc::Assets::SetRoot(temp.Path());
  }
  void UseNoRecord() { hc::Assets::SetRoot(temp / "empty"); }
  // A scene load: a new scene first, then the old one goes with everything not kept.
  void ChangeScene() {
    hc::Scene* old = engine.activeScene();
    engine.SetActiveScene(engine.CreateScene("Next", 1));
    engine.UnloadScene(*old);
  }

  hc::testing::TempFolder temp;
  hc::Engine engine;
  hc::SilentAudioBackend& silent = hc::Audio::UseSilentBackend();
};
