/*
 * Translates the game's calls into operations on the SoundItems service and wraps the resulting
 * record ids in handles. The class has no state of its own: the volume factors live in the service
 * too. An empty handle stands for a null clip, a failed start or a search without a match.
 */
#include "kits/sound/sound_kit.h"

#include <algorithm>

#include "kits/sound/sound_items.h"

namespace hc::sound {

namespace {
// `factor` refers to a field of the service, so the new value is in place before ApplyVolumes
// recomputes the sources.
void SetFactor(float& factor, float value) {
  factor = std::clamp(value, 0.0f, 1.0f);
  SoundItems::Get().ApplyVolumes();
}
}  // namespace

SoundItem SoundKit::PlaySound(AudioClip* clip) {
  if (!clip) return {};
  // No search for a running item, so the same effect can overlap itself.
  SoundRecord* r = SoundItems::Get().Start(SoundKind::Effect, clip, 1.0f, false, false);
  return r ? SoundItem(r->id) : SoundItem();
}

SoundItem SoundKit::PlayMusic(AudioClip* clip, float volume, bool loop, bool persist) {
  if (!clip) return {};
  SoundItems& items = SoundItems::Get();
  if (SoundRecord* r = items.FindMusic(clip)) {
    // The flag decides where music plays, on a pooled source or on a scene object, so a running
    // item cannot simply switch it.
    if (r->persist == persist) {
      r->volume = std::clamp(volume, 0.0f, 1.0f);
      r->loop = loop;
      // The record's flag only answers queries; the source does the looping, so both must change.
      r->source->loop = loop;
      items.ApplyVolume(*r);
      r->source->UnPause();
      return SoundItem(r->id);
    }
    // Ending the old item first keeps the clip to one music item. `r` is invalid afterwards.
    items.End(r->id);
  }
  SoundRecord* r = items.Start(SoundKind::Music, clip, volume, loop, persist);
  return r ? SoundItem(r->id) : SoundItem();
}

SoundItem SoundKit::GetMusicItem(const AudioClip* clip) {
  SoundRecord* r = clip ? SoundItems::Get().FindMusic(clip) : nullptr;
  return r ? SoundItem(r->id) : SoundItem();
}

std::vector<SoundItem> SoundKit::Items() {
  std::vector<SoundItem> out;
  for (std::uint64_t id : SoundItems::Get().LiveIds()) out.push_back(SoundItem(id));
  return out;
}

float SoundKit::globalVolume() { return SoundItems::Get().globalVolume; }
void SoundKit::setGlobalVolume(float value) { SetFactor(SoundItems::Get().globalVolume, value); }
float SoundKit::globalMusicVolume() { return SoundItems::Get().musicVolume; }
void SoundKit::setGlobalMusicVolume(float value) {
  SetFactor(SoundItems::Get().musicVolume, value);
}
float SoundKit::globalSoundVolume() { return SoundItems::Get().soundVolume; }
void SoundKit::setGlobalSoundVolume(float value) {
  SetFactor(SoundItems::Get().soundVolume, value);
}

}  // namespace hc::sound
