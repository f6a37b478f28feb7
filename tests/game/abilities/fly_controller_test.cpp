/*
 * Covers two ways of flying on the same hero: the on-screen mode, switched by FlyStart and FlyStop
 * and steered by pointer events on the up and down buttons, and the keyboard flight, which drives
 * the wind sound and drains the stamina bar. SetUp hands the controller the scene objects it shows
 * and hides, and counts its start and stop events. Frames are then run between an input and the
 * check of its result.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/abilities/flight_wind.h"
#include "game/abilities/fly_controller.h"
#include "game/abilities/hc_flying.h"
#include "game/abilities/stamina_bar.h"
#include "game/util/button_down.h"
#include "game/util/button_up.h"
#include "tests/game/abilities/ability_fixture.h"

namespace abilities_test {
namespace {

using hc::GameObject;

// The on-screen flight mode on the game's hero, with its buttons as plain scene objects.
class FlyControllerTest : public AbilityTest {
 protected:
  void SetUp() override {
    Floor();
    hero = MakeHero({0, 0, 0});
    fly = hero.object->GetComponent<FlyController>();
    ASSERT_NE(fly, nullptr);
    upDown = GameObject::Create("FlyUpDown");
    // Both buttons stand beside FlyUpDown, not under it, so switching that object off does not
    // switch them off.
    up = GameObject::Create("FlyUp")->AddComponent<ButtonUp>();
    down = GameObject::Create("FlyDown")->AddComponent<ButtonDown>();
    fly->Flyingupdpwn = upDown;
    fly->flyon = GameObject::Create("FlyOn");
    fly->flyoff = GameObject::Create("FlyOff");
    fly->GrappleBtn = GameObject::Create("Grapple")->AddComponent<hc::Image>();
    fly->Controlbtns = {GameObject::Create("Jump"), GameObject::Create("Attack")};
    fly->OnFly.AddListener([this] { ++on; });
    fly->OnFlyExit.AddListener([this] { ++off; });
    Seconds(0.5f);
  }
  float height() const { return hero.object->transform()->position().y; }

  Hero hero;
  FlyController* fly = nullptr;
  GameObject* upDown = nullptr;
  ButtonUp* up = nullptr;
  ButtonDown* down = nullptr;
  int on = 0;
  int off = 0;
};

TEST_F(FlyControllerTest, FlyStartSwapsTheControlsAndHoldsTheHeroInTheAir) {
  fly->FlyStart();
  EXPECT_EQ(on, 1);
  EXPECT_TRUE(fly->isflying);
  EXPECT_FALSE(fly->Controlbtns[0]->activeSelf());
  EXPECT_FALSE(fly->Controlbtns[1]->activeSelf());
  // Checked on the image component, not on its object, unlike the other controls.
  EXPECT_FALSE(fly->GrappleBtn->enabled());
  EXPECT_TRUE(upDown->activeSelf());
  EXPECT_FALSE(fly->flyon->activeSelf());
  EXPECT_TRUE(fly->flyoff->activeSelf());
  hc::Rigidbody* body = hero.cc->rigidbody();
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(hero.cc->groundDetectionDistance, 0);

  // Holding the button for one second lifts him by as many metres as speed says, from a start near
  // zero.
  up->OnPointerDown({});
  Seconds(1);
  up->OnPointerUp({});
  EXPECT_NEAR(height(), fly->speed, 0.3f) << "a second of the up button at its speed";
  EXPECT_EQ(hero.camera->currentStateName(), "Flying");
  const float hovering = height();
  Seconds(1);
  EXPECT_NEAR(height(), hovering, 0.05f) << "nothing pulls him down";

  // Other values are put in first, so the checks below pass only if FlyStop itself writes 0.05
  // over the 3 and 10 over the 2.
  body->angularDrag = 3;
  hero.cc->groundDetectionDistance = 2;
  fly->FlyStop();
  EXPECT_EQ(off, 1);
  EXPECT_FALSE(fly->isflying);
  EXPECT_TRUE(body->useGravity);
  EXPECT_EQ(body->drag, 0);
  EXPECT_FLOAT_EQ(body->angularDrag, 0.05f);
  EXPECT_EQ(hero.cc->groundDetectionDistance, 10);
  EXPECT_TRUE(fly->Controlbtns[0]->activeSelf());
  EXPECT_TRUE(fly->GrappleBtn->enabled());
  EXPECT_FALSE(upDown->activeSelf());
  EXPECT_TRUE(fly->flyon->activeSelf());
  EXPECT_FALSE(fly->flyoff->activeSelf());
  Seconds(2);
  EXPECT_LT(height(), 0.1f) << "back on the ground";
  EXPECT_EQ(hero.camera->currentStateName(), "Default");
}

TEST_F(FlyControllerTest, TheUpAndDownButtonsMoveHimAlsoWithTheModeOff) {
  // FlyStart is not called here, so gravity is turned off by hand; otherwise the fall would add to
  // the distance the button moves him.
  hero.cc->rigidbody()->useGravity = false;
  hero.object->transform()->setPosition({0, 5, 0});
  Frames(1);
  down->OnPointerDown({});
  Seconds(0.5f);
  down->OnPointerUp({});
  EXPECT_FALSE(fly->isflying);
  EXPECT_NEAR(height(), 5 - fly->speed * 0.5f, 0.3f);
}

TEST_F(FlyControllerTest, TheWindRisesWithHisSpeedAndTheStaminaBarFalls) {
  hc::SilentAudioBackend& audio = hc::Audio::UseSilentBackend();
  (void)audio;
  auto* wind = hero.object->GetComponent<FlightWind>();
  ASSERT_NE(wind, nullptr);
  ASSERT_TRUE(wind->wind);
  auto* bar = GameObject::Create("Stamina")->AddComponent<hc::Image>();
  auto* gauge = GameObject::Create("HUD")->AddComponent<StaminaBar>();
  gauge->character = hero.cc;
  gauge->bar = bar;
  // Near the floor a take-off would end in a landing at once, so he starts 30 m up.
  hero.object->transform()->setPosition({0, 30, 0});
  script.TapKey(hc::KeyCode::F);
  Frames(2);
  ASSERT_TRUE(hero.object->GetComponent<hcFlying>()->isFlyingState);
  EXPECT_TRUE(wind->wind->isPlaying());
  EXPECT_NEAR(wind->wind->volume, wind->quietVolume, 0.05f) << "hovering";
  script.HoldKey(hc::KeyCode::W, 2);
  script.HoldKey(hc::KeyCode::LeftShift, 2);
  Seconds(2);
  EXPECT_GT(wind->wind->volume, 0.5f) << "sprint-flying";
  EXPECT_LT(bar->fillAmount(), 1) << "flight takes stamina";
  // The bar shows the share of stamina left, so 150 of 200 would read 0.75. The two agree only if
  // the bar is refreshed after the frame's drain.
  EXPECT_FLOAT_EQ(bar->fillAmount(), hero.cc->currentStamina / hero.cc->maxStamina);
  script.TapKey(hc::KeyCode::X);
  Frames(2);
  // Leaving flight has to stop the source, not just bring it back to the quiet volume.
  EXPECT_FALSE(wind->wind->isPlaying());
}

}  // namespace
}  // namespace abilities_test
