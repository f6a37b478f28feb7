/*
 * Runs a linear tween on the fill amount, started by the button's click.
 */
#include "game/util/filling.h"

#include "kits/tween/tweens.h"

void Filling::OnEnable() {
  // Only one listener id is kept, so a second registration would leave the first impossible to
  // remove.
  if (!btn || listening_) return;
  listener_ = btn->onClick.AddListener([this] { Fill(); });
  listening_ = true;
}

void Filling::OnDisable() {
  if (listening_ && btn) btn->onClick.RemoveListener(listener_);
  listening_ = false;
}

void Filling::Fill() {
  if (!fillImage) return;
  // The callback holds its own reference and tests it, as the image may vanish before the tween
  // ends.
  hc::Ref<hc::Image> image = fillImage;
  hc::tween::FillAmount(this, fillImage->fillAmount(), amountTOAdd, time,
                        [image](float amount) {
                          if (image) image->setFillAmount(amount);
                        })
      .setEase(hc::tween::Ease::Linear)
      .setIgnoreTimeScale(true);
}
