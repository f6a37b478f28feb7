/*
 * Offers one sound manager that outlives scene changes, and turns clip names into clips through
 * the AudioPlayer record before passing them to SoundKit. Callers reach it through Ins, which
 * finds or creates it. Awake loads the record, seeds the stored volumes on a first run and then
 * applies them. Without the record, names resolve to no clip and nothing is played.
 */
#include "game/frontend/sound_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/scene/resources.h"
#include "game/core/global_prefs.h"
#include "kits/sound/sound_kit.h"

using hc::sound::SoundKit;

hc::Ref<SoundManager> SoundManager::m_Instance;

// Once the cached reference no longer holds, the next call looks for a manager in the scene and
// creates one only if none is found.
SoundManager* SoundManager::Ins() {
  if (m_Instance) return m_Instance.get();
  SoundManager* manager = hc::FindObjectOfType<SoundManager>();
  if (!manager) manager = hc::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  m_Instance = manager;
  hc::DontDestroyOnLoad(manager->gameObject());
  return manager;
}

void SoundManager::Awake() {
  audioPlayer = hc::Resources::Load<AudioPlayer>("AudioPlayer", "AudioPlayer");
  // The record's volumes are copied in once. FirstRun is set only when the record was loaded, so a
  // start without it leaves the seeding for a later one.
  if (audioPlayer && hc::Prefs::GetInt("FirstRun", 0) <= 0) {
    GlobalPrefs::setGameVolume(audioPlayer->GlobalVolume);
    GlobalPrefs::setMusicVolume(audioPlayer->MusicVolume);
    GlobalPrefs::setSoundVolume(audioPlayer->SFXVolume);
    hc::Prefs::SetInt("FirstRun", 1);
  }
  // Read back, so that after the first run the stored values win over the record.
  GlobalVolumeChanged(GlobalPrefs::GameVolume());
  GlobalMusicVolumeChanged(GlobalPrefs::MusicVolume());
  GlobalSoundVolumeChanged(GlobalPrefs::SoundVolume());
}

hc::AudioClip* SoundManager::Clip(const std::string& name) const {
  return audioPlayer ? audioPlayer->Find(name) : nullptr;
}

void SoundManager::PlaySoundFX(std::string audioName) {
  // Runs the sequence on the manager itself, so callers need not start one.
  StartSequence(PlaySound(std::move(audioName)));
}

hc::Sequence SoundManager::PlaySound(std::string audioName) {
  // Playback waits for the end of the frame, and the clip is looked up only then.
  co_await hc::EndOfFrame();
  if (hc::AudioClip* clip = Clip(audioName)) SoundKit::PlaySound(clip);
}

void SoundManager::PlaySoundFX(hc::AudioClip* clip) {
  // The clip is given directly, yet a missing record still silences it, as it does for names.
  if (audioPlayer) SoundKit::PlaySound(clip);
}

void SoundManager::PlayMusic(std::string musicName, float volume, bool loop, bool persist) {
  if (hc::AudioClip* clip = Clip(musicName)) SoundKit::PlayMusic(clip, volume, loop, persist);
}

void SoundManager::PauseMusic(std::string musicName) {
  // The returned item is tested first, so a track with no music item is left alone; resuming and
  // stopping work the same way.
  if (auto item = SoundKit::GetMusicItem(Clip(musicName))) item.Pause();
}

void SoundManager::ResumeMusic(std::string musicName) {
  if (auto item = SoundKit::GetMusicItem(Clip(musicName))) item.Resume();
}

void SoundManager::StopMusic(std::string musicName) {
  if (auto item = SoundKit::GetMusicItem(Clip(musicName))) item.Stop();
}

void SoundManager::GlobalVolumeChanged(float val) {
  // The master volume goes to both the kit and the listener, unlike the music and effects volumes,
  // which go to the kit alone.
  SoundKit::setGlobalVolume(val);
  hc::AudioListener::setVolume(val);
}

void SoundManager::GlobalMusicVolumeChanged(float val) { SoundKit::setGlobalMusicVolume(val); }

void SoundManager::GlobalSoundVolumeChanged(float val) { SoundKit::setGlobalSoundVolume(val); }
