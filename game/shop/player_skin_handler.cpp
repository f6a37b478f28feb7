/*
 * Switches off each listed body and then turns on the one at the stored character index, leaving
 * at most one listed body showing.
 */
#include "game/shop/player_skin_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/material_codec.h"
#include "game/core/global_prefs.h"

void Skin::Describe(hc::RecordBuilder<Skin>& b) {
  b.Field("rendBody", &Skin::rendBody).Field("matBody", &Skin::matBody);
}

void PlayerSkinHandler::Awake() { Init(); }

void PlayerSkinHandler::Init() {
  skinIndex = GlobalPrefs::SelectedCar();
  for (const Skin& skin : skins)
    if (skin.rendBody) skin.rendBody->gameObject()->SetActive(false);
  // A selection beyond the list (a stored value from elsewhere) shows no skin.
  if (skinIndex < 0 || skinIndex >= static_cast<int>(skins.size())) return;
  Skin& chosen = skins[skinIndex];
  if (!chosen.rendBody) return;
  // An entry without a material keeps the one its renderer already has.
  if (chosen.matBody) chosen.rendBody->setSharedMaterial(chosen.matBody);
  chosen.rendBody->gameObject()->SetActive(true);
}
