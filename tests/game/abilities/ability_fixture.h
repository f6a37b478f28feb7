#pragma once

#include <string>

#include "engine/cutscene/cutscene_types.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"
#include "kits/vehicle/vehicle_types.h"
#include "tests/kits/character/character_fixture.h"

namespace abilities_test {

// The character kit's headless world (60 frames a second, scripted input, the project's
// assets) with every game type registered, whose heroes come whole from the game's templates,
// powers included.
class AbilityTest : public hc::character::testing::CharacterTest {
 protected:
  AbilityTest() {
    hc::RegisterUiTypes();
    hc::RegisterCutSceneTypes();
    hc::vehicle::RegisterVehicleTypes();
    RegisterGameTypes();
  }

  hc::GameObject* InstantiateHero(const std::string& name, const hc::Vec3& at,
                                  const hc::Quat& facing) override {
    return hc::InstantiateTemplate(name, at, facing);
  }
};

}  // namespace abilities_test
