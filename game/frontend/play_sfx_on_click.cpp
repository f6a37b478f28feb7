/*
 * Hooks the button's click only while this component is enabled, and hands the sound's sequence to
 * the SoundManager, so that it runs there and not on the button.
 */
#include "game/frontend/play_sfx_on_click.h"

#include "engine/core/game_object.h"
#include "game/frontend/sound_manager.h"

void PlaySFX_OnClick::Awake() { btn = GetComponent<hc::Button>(); }

void PlaySFX_OnClick::OnEnable() {
  if (btn) listener_ = btn->onClick.AddListener([this] { OnClick(); });
}

void PlaySFX_OnClick::OnDisable() {
  if (btn) btn->onClick.RemoveListener(listener_);
  listener_ = 0;
}

void PlaySFX_OnClick::OnClick() {
  SoundManager* manager = SoundManager::Ins();
  manager->StartSequence(manager->PlaySound(sfx));
}
