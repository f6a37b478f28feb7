/*
 * Calls Footsteps directly on a bare object with an AudioSource, without a hero or an animation.
 * It checks the two things a step sets on the source: the pitch, which depends on the foot's name,
 * and the clip.
 */
#include <gtest/gtest.h>

#include "character_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "kits/character/footsteps.h"

namespace hc::character::testing {
namespace {

using FootstepsTest = CharacterTest;

TEST_F(FootstepsTest, EachFootIsPitchedApartAndANamedStepReplacesTheSourcesClip) {
  AudioClip voice("Voice", "sounds/Voice.wav", 1, 22050, std::vector<std::int16_t>(2205));
  AudioClip step("Step", "sounds/Step.wav", 1, 22050, std::vector<std::int16_t>(2205));
  struct Case {
    AudioClip* stepSound;
    AudioClip* played;
  };
  // With no step sound the source keeps its own clip; with one, that clip takes its place. A new
  // walker per case keeps the first case's pitch and clip out of the second.
  for (const Case& c : {Case{nullptr, &voice}, Case{&step, &step}}) {
    GameObject* walker = GameObject::Create("Walker");
    auto* source = walker->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = &voice;
    auto* steps = walker->AddComponent<Footsteps>();
    steps->stepSound = c.stepSound;
    steps->FootStep("Left");
    EXPECT_FLOAT_EQ(source->pitch, 1 - steps->pitchSpread);
    EXPECT_EQ(source->clip, c.played);
    steps->FootStep("Right");
    EXPECT_FLOAT_EQ(source->pitch, 1 + steps->pitchSpread);
  }
}

}  // namespace
}  // namespace hc::character::testing
