/*
 * Checks how stored choices decide what a character wears, both in play and on the shop's model,
 * and how the selected character gets its skin. The tests put small objects under one hero, store
 * indexes in the preferences, add the component with its lists filled in, and compare which
 * objects are active. In the first two tests a frame has to run before the result can be read,
 * since the component applies the stored choices at start-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/global_prefs.h"
#include "game/shop/modification_gameplay.h"
#include "game/shop/player_customization.h"
#include "game/shop/player_skin_handler.h"
#include "tests/support/configured_component.h"
#include "tests/support/temp_folder.h"

namespace {

// Preferences are emptied before the hero is created, so an index a test does not set counts as
// never stored.
class Customisation : public ::testing::Test {
 protected:
  Customisation() {
    hc::DataFolder::Set(temp.Path());
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
    hero = hc::GameObject::Create("Hero");
  }

  // Three objects under the hero, all shown as the scene gives them.
  std::vector<hc::GameObject*> Objects(const std::string& name, int count = 3) {
    std::vector<hc::GameObject*> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(hc::GameObject::Create(name + std::to_string(i)));
      out.back()->transform()->SetParent(hero->transform());
    }
    return out;
  }
  // Turns active states into a list, so one comparison covers both the item that must be shown and
  // those that must be hidden.
  static std::vector<bool> Shown(const std::vector<hc::GameObject*>& objects) {
    std::vector<bool> shown;
    for (auto* o : objects) shown.push_back(o->activeSelf());
    return shown;
  }
  // The range constructor converts each plain pointer to the reference type the component's lists
  // hold.
  static std::vector<hc::Ref<hc::GameObject>> Refs(const std::vector<hc::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
  }

  hc::Engine engine;
  hc::testing::TempFolder temp;
  hc::GameObject* hero;
};

TEST_F(Customisation, InPlayEachKindShowsOnlyItsStoredChoice) {
  hc::Prefs::SetInt("HatsIndex", 2);
  // The objects start out active, so this test depends on the component hiding what was not
  // chosen. The glasses have no stored index and fall back to 0.
  auto glasses = Objects("Glasses"), hats = Objects("Hat"), masks = Objects("Mask", 2);
  hc::Prefs::SetInt("MasksIndex", 5);  // beyond the list: the kind stays hidden
  hc::testing::AddConfigured<ModificationGameplay>(engine, hero, [&](ModificationGameplay& m) {
    m.glasses = Refs(glasses);
    m.hats = Refs(hats);
    m.masks = Refs(masks);
  });
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(Shown(glasses), (std::vector<bool>{true, false, false})) << "a new player wears item 0";
  EXPECT_EQ(Shown(hats), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Shown(masks), (std::vector<bool>{false, false}));
}

TEST_F(Customisation, TheShopModelShowsTheStoredChoicesAndSwitchesOneKindAtATime) {
  hc::Prefs::SetInt("GlassesIndex", 1);
  auto glasses = Objects("Glasses"), masks = Objects("Mask");
  // Here the objects start hidden, the reverse of the test before: the component has to switch the
  // chosen one on.
  for (auto* o : glasses) o->SetActive(false);
  for (auto* o : masks) o->SetActive(false);
  auto items = [](const std::vector<hc::GameObject*>& objects) {
    std::vector<ItemsOfModification> out;
    // Only the object is given, so the price keeps the default of the item type, which is checked
    // below.
    for (auto* o : objects) out.push_back({o});
    return out;
  };
  auto* c = hc::testing::AddConfigured<PlayerCustomization>(engine, hero, [&](PlayerCustomization& p) {
    p.glasses = items(glasses);
    p.masks = items(masks);
  });
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(Shown(glasses), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Shown(masks), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(c->glasses[0].Price, 250) << "the price a new item has";

  // Item 0 is already on. Selecting it again must not switch it off, as hiding the previous item
  // after showing the new one would do.
  c->SelectMask(0);
  EXPECT_EQ(Shown(masks), (std::vector<bool>{true, false, false})) << "the mask already shown stays";
  c->SelectMask(2);
  EXPECT_EQ(Shown(masks), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Shown(glasses), (std::vector<bool>{false, true, false})) << "other kinds are left alone";
  // The fallback of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(hc::Prefs::GetInt("MasksIndex", -1), -1) << "choosing to show stores nothing";
}

TEST_F(Customisation, TheSelectedCharactersSkinAloneIsShownWithItsMaterial) {
  // Selected before the component is added, because the skin is checked without running a frame
  // first.
  GlobalPrefs::setSelectedCar(3);
  std::vector<hc::MeshRenderer*> bodies;
  for (auto* o : Objects("Body", 4)) bodies.push_back(o->AddComponent<hc::MeshRenderer>());
  auto material = std::make_shared<hc::Material>();
  hc::testing::AddConfigured<PlayerSkinHandler>(engine, hero, [&](PlayerSkinHandler& h) {
    for (auto* body : bodies) h.skins.push_back({body, nullptr});
    // Only the selected entry gets a material; the shared pointer is compared afterwards, so it
    // must be this very object and not a copy.
    h.skins[3].matBody = material;
  });
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bodies[i]->gameObject()->activeSelf(), i == 3) << "skin " << i;
  EXPECT_EQ(bodies[3]->sharedMaterial(), material);
}

}  // namespace
