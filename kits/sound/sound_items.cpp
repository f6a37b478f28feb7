/*
 * Tracks playing sounds as records keyed by id and gives each an audio source, either pooled or on
 * a carrier object of its own. Nothing announces that a sound has ended: Sweep finds such records
 * by polling their sources, and the methods that list, search or start items call it first. End is
 * the one place where a record is removed.
 */
#include "kits/sound/sound_items.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace hc::sound {

SoundItems& SoundItems::Get() { return CurrentService<SoundItems>(); }

bool SoundItems::Alive(const SoundRecord& r) const {
  // The source reference is empty once its object is destroyed, which is how scene-bound music
  // ends with its scene.
  return r.source && (r.source->isPlaying() || r.source->isPaused());
}

void SoundItems::Sweep() {
  // Ids are gathered first because End erases from records_, which would invalidate the loop's
  // iterator.
  std::vector<std::uint64_t> ended;
  for (const auto& [id, r] : records_)
    if (!Alive(r)) ended.push_back(id);
  for (std::uint64_t id : ended) End(id);
}

AudioSource* SoundItems::PooledSource() {
  if (!host_) {
    // A new engine, or someone destroyed the kit's object: start a fresh pool.
    pool_.clear();
    GameObject* host = GameObject::Create("SoundKit");
    Engine::Current().DontDestroyOnLoad(*host);
    host_ = host;
  }
  // Drops sources that were destroyed while the host lived on.
  std::erase_if(pool_, [](const Ref<AudioSource>& s) { return !s; });
  for (const auto& s : pool_) {
    // A source is free when no record refers to it, so Start must sweep before asking for one.
    bool inUse = std::any_of(records_.begin(), records_.end(),
                             [&](const auto& entry) { return entry.second.source == s; });
    if (!inUse) return s.get();
  }
  auto* source = host_->AddComponent<AudioSource>();
  source->playOnAwake = false;
  pool_.emplace_back(source);
  return source;
}

SoundRecord* SoundItems::Start(SoundKind kind, AudioClip* clip, float volume, bool loop,
                               bool persist) {
  Sweep();
  SoundRecord r;
  r.id = ++nextId_;
  r.kind = kind;
  r.clip = clip;
  r.volume = std::clamp(volume, 0.0f, 1.0f);
  r.loop = loop;
  r.persist = persist;
  AudioSource* source = nullptr;
  if (kind == SoundKind::Music && !persist) {
    GameObject* carrier = GameObject::Create("Music " + clip->name());
    source = carrier->AddComponent<AudioSource>();
    source->playOnAwake = false;
    r.carrier = carrier;
  } else {
    source = PooledSource();
  }
  r.source = source;
  source->clip = clip;
  source->loop = loop;
  // A pooled source may still carry changes made through SoundItem::source() by its previous user.
  source->pitch = 1.0f;
  source->mute = false;
  ApplyVolume(r);
  source->Play();
  const std::uint64_t id = r.id;
  SoundRecord& stored = records_.emplace(id, std::move(r)).first->second;
  // A source that is not playing right after Play would leave a dead record, so it is undone here,
  // carrier included.
  if (!Alive(stored)) {
    End(id);
    return nullptr;
  }
  // Map entries do not move, so the pointer holds until the record is erased.
  return &stored;
}

SoundRecord* SoundItems::Find(std::uint64_t id) {
  auto it = records_.find(id);
  // An ended item reads as null here, but its record stays until the next sweep.
  return it != records_.end() && Alive(it->second) ? &it->second : nullptr;
}

SoundRecord* SoundItems::FindMusic(const AudioClip* clip) {
  Sweep();
  for (auto& [id, r] : records_)
    if (r.kind == SoundKind::Music && r.clip == clip) return &r;
  return nullptr;
}

std::vector<std::uint64_t> SoundItems::LiveIds() {
  Sweep();
  std::vector<std::uint64_t> ids;
  // Ids only grow and the map is sorted by them, so the list runs from oldest to newest.
  for (const auto& [id, r] : records_) ids.push_back(id);
  return ids;
}

void SoundItems::End(std::uint64_t id) {
  auto it = records_.find(id);
  if (it == records_.end()) return;
  SoundRecord& r = it->second;
  if (r.source) r.source->Stop();
  if (r.carrier) Engine::Current().Destroy(r.carrier.get());
  records_.erase(it);
}

void SoundItems::ApplyVolume(SoundRecord& r) const {
  if (!r.source) return;
  float factor = r.kind == SoundKind::Music ? musicVolume : soundVolume;
  // The item's own volume stays untouched, so factors can change repeatedly without drift: 0.8
  // with factors 0.5 and 0.5 plays at 0.2.
  r.source->volume = r.volume * factor * globalVolume;
}

void SoundItems::ApplyVolumes() {
  Sweep();
  for (auto& [id, r] : records_) ApplyVolume(r);
}

}  // namespace hc::sound
