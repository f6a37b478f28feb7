/*
 * Schedules the sound by method name at each enable, then hands its sequence to the SoundManager.
 */
#include "game/frontend/play_sfx_on_enable.h"

#include "game/frontend/sound_manager.h"

void PlaySfxOnEnable::OnEnable() { Invoke("PlaySFX", delay); }

void PlaySfxOnEnable::PlaySFX() {
  SoundManager* manager = SoundManager::Ins();
  manager->StartSequence(manager->PlaySound(sfx));
}
