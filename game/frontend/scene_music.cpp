/*
 * Recomputes the source's volume on every update, 0.5 times a preference of 0.4 giving 0.2; Awake
 * does it once early.
 */
#include "game/frontend/scene_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/core/global_prefs.h"

void SceneMusic::Awake() { Update(); }

void SceneMusic::Update() {
  if (auto* source = GetComponent<hc::AudioSource>()) source->volume = volume * GlobalPrefs::MusicVolume();
}
