/*
 * Checks how CharacterDriverController turns queued text and mouse input into animator parameters,
 * a walking goal and an attack point, and how Paraglider drives a canopy's animator from the car's
 * speed. The mouse tests queue input, run frames so that the rig reads it, then look at the rig's
 * public fields and the animator. Input has no effect until a frame runs, so the order is always
 * queue, frames, expectations. The paraglider test uses the plain VehicleTest fixture and brings
 * its own small animator file.
 */
#include "game/vehicles/character_driver_controller.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/vehicles/paraglider.h"
#include "tests/game/vehicles/character_test_support.h"

namespace vehicles_test {
namespace {

// The mouse rig on a character with the driver's animator, over a floor it clicks on.
class CharacterDriverTest : public CharacterTest {
 protected:
  // The floor's centre at y = -0.05 with a thickness of 0.1 puts its top at y = 0, the height of
  // the points the tests click.
  CharacterDriverTest() {
    floor = StaticBox("Floor", {0, -0.05f, 0}, {30, 0.1f, 30});
    Configure([&] {
      character = hc::GameObject::Create("Character");
      animator = character->AddComponent<hc::Animator>();
      animator->controller = "Driver";
      rig = character->AddComponent<CharacterDriverController>();
      rig->floorPlane = floor;
      rig->WeaponState = 2;
      return std::vector<hc::GameObject*>{character};
    });
    // One frame passes before a test body starts, which is why WeaponState can already be read
    // back from the animator there.
    Frames(1);
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

  hc::GameObject* floor = nullptr;
  hc::GameObject* character = nullptr;
  hc::Animator* animator = nullptr;
  CharacterDriverController* rig = nullptr;
};

TEST_F(CharacterDriverTest, TypedLettersPlayReactionsOnlyAsTheWholeTextOfAFrame) {
  EXPECT_EQ(animator->GetInteger("WeaponState"), 2);
  // Both letters arrive in one frame as the text "pa", which matches neither "p" nor "a", so there
  // is no Pain and Death stays 0.
  hc::Input::Current().QueueText("pa");
  Frames(20);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator->GetInteger("Death"), 0);
  hc::Input::Current().QueueText("n");
  Frames(1);
  EXPECT_TRUE(animator->GetBool("NonCombat"));
  hc::Input::Current().QueueText("p");
  Frames(20);
  EXPECT_EQ(State(), "Pain");
  hc::Input::Current().QueueText("b");
  Frames(1);
  EXPECT_EQ(animator->GetInteger("Death"), 2);
  for (const auto& [text, death] : {std::pair{"a", 1}, std::pair{"c", 3}}) {
    hc::Input::Current().QueueText(text);
    Frames(1);
    EXPECT_EQ(animator->GetInteger("Death"), death) << text;
  }
}

TEST_F(CharacterDriverTest, ALeftClickOnTheFloorSetsTheGoalAndTheCharacterTurnsToIt) {
  Click(0, {0, 0, 8});
  EXPECT_NEAR(rig->movementTargetPosition.z, 8, 1e-3f);
  EXPECT_FALSE(rig->wasAttacking);
  EXPECT_FALSE(animator->GetBool("Idling"));
  Click(0, {-8, 0, 0});
  Frames(30);
  // The look-at point lies 2 m from the character at the origin on the line towards x = -8, not at
  // the goal itself.
  EXPECT_NEAR(rig->lookAtPos.x, -2, 1e-3f);
  EXPECT_NEAR(glm::dot(character->transform()->forward(), hc::Vec3(-1, 0, 0)), 1, 1e-3f);
  // Clicks off the floor are not taken.
  hc::Destroy(floor);
  Frames(1);
  // The ground made by the base fixture is still there, so it is floorPlane that decides. The goal
  // keeps the -8 of the click before.
  Click(0, {5, 0, 5});
  EXPECT_NEAR(rig->movementTargetPosition.x, -8, 1e-3f);
}

TEST_F(CharacterDriverTest, ARightClickStopsAndActsTowardThePointOncePerPress) {
  character->transform()->setPosition({1, 0, 1});
  Frames(1);
  PointAt({1, 0, 11});
  hc::Input::Current().QueueMouseButtonDown(1);
  Frames(1);
  EXPECT_TRUE(rig->wasAttacking);
  EXPECT_TRUE(rig->rightButtonDown);
  // The pointer is 10 m ahead of the character along z, and the attack point lies another 10 m
  // along the same line: 1 + 10 + 10 = 21.
  EXPECT_NEAR(glm::distance(rig->attackPos, hc::Vec3(1, 0, 21)), 0, 1e-3f);
  // Stopping means that the goal becomes the character's own position.
  EXPECT_EQ(rig->movementTargetPosition, hc::Vec3(1, 0, 1));
  EXPECT_TRUE(animator->GetBool("Idling"));
  EXPECT_EQ(rig->lookAtPos, rig->attackPos);
  PointAt({11, 0, 1});
  Frames(3);
  // A second action toward the moved pointer would have brought z down to 1, the character's own
  // z.
  EXPECT_NEAR(rig->attackPos.z, 21, 1e-3f) << "held, it does not act again";
  hc::Input::Current().QueueMouseButtonUp(1);
  Frames(1);
  EXPECT_FALSE(rig->rightButtonDown);
  Frames(20);
  EXPECT_EQ(State(), "Idle") << "the Use reaction has played";
}

TEST_F(VehicleTest, AParagliderRisesWhileItsCarGoesFasterThanFiveMilesAnHour) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const fs::path root = fs::temp_directory_path() / ("hc-paraglider-" + std::to_string(::getpid()));
  fs::create_directories(root / "animators");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the animator asks for it.
  std::ofstream(root / "animators" / "Canopy.json")
      << R"({"parameters": [{"name": "Rise", "type": "bool"}],
            "layers": [{"name": "Base Layer", "states": [{"name": "Folded"}]}]})";
  hc::Assets::SetRoot(root);
  hc::GameObject* car = hc::GameObject::Create("Car");
  auto* motor = car->AddComponent<CarMotor>();
  auto* paraglider = car->AddComponent<Paraglider>();
  auto* canopy = hc::GameObject::Create("Canopy")->AddComponent<hc::Animator>();
  canopy->controller = "Canopy";
  paraglider->paraglider = canopy;
  // Exactly 5 does not count as faster, and the middle case also shows that Rise is cleared again
  // after it was set.
  for (const auto& [mph, rises] : {std::pair{6.0f, true}, std::pair{5.0f, false}, std::pair{40.0f, true}}) {
    motor->velocity = mph;
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(canopy->GetBool("Rise"), rises) << mph;
  }
  // The test never assigns carMotor; the component found the motor on its own object.
  EXPECT_EQ(paraglider->carMotor, motor);
  fs::remove_all(root);
}

}  // namespace
}  // namespace vehicles_test
