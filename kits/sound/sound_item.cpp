/*
 * Implements a handle that holds nothing but an id and looks its record up again on each call.
 * Reads fall back to a default when the lookup gives null, and changes go to the shared record and
 * its audio source, so copies of a handle act on the same sound.
 */
#include "kits/sound/sound_item.h"

#include <algorithm>

#include "kits/sound/sound_items.h"

namespace hc::sound {

namespace {
// Id 0 is the empty handle; real ids start at 1. A non-null result also has a source, because Find
// checks for one, so callers use r->source directly.
SoundRecord* Live(std::uint64_t id) { return id ? SoundItems::Get().Find(id) : nullptr; }
}  // namespace

SoundItem::operator bool() const { return Live(id_) != nullptr; }

SoundKind SoundItem::kind() const {
  SoundRecord* r = Live(id_);
  return r ? r->kind : SoundKind::Effect;
}

AudioClip* SoundItem::clip() const {
  SoundRecord* r = Live(id_);
  return r ? r->clip : nullptr;
}

float SoundItem::volume() const {
  SoundRecord* r = Live(id_);
  return r ? r->volume : 0.0f;
}

void SoundItem::setVolume(float value) {
  if (SoundRecord* r = Live(id_)) {
    r->volume = std::clamp(value, 0.0f, 1.0f);
    // The source holds the product of three volumes, so the new value is heard only once it is
    // recomputed.
    SoundItems::Get().ApplyVolume(*r);
  }
}

bool SoundItem::loop() const {
  SoundRecord* r = Live(id_);
  return r && r->loop;
}

bool SoundItem::persist() const {
  SoundRecord* r = Live(id_);
  return r && r->persist;
}

bool SoundItem::isPlaying() const {
  SoundRecord* r = Live(id_);
  return r && r->source->isPlaying();
}

bool SoundItem::isPaused() const {
  SoundRecord* r = Live(id_);
  return r && r->source->isPaused();
}

AudioSource* SoundItem::source() const {
  SoundRecord* r = Live(id_);
  return r ? r->source.get() : nullptr;
}

void SoundItem::Pause() {
  if (SoundRecord* r = Live(id_)) r->source->Pause();
}

void SoundItem::Resume() {
  if (SoundRecord* r = Live(id_)) r->source->UnPause();
}

void SoundItem::Stop() {
  // Goes by id instead of Live, so the record of a sound that has already finished is removed too.
  if (id_) SoundItems::Get().End(id_);
}

}  // namespace hc::sound
