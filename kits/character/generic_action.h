#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "kits/character/generic_input.h"
#include "kits/character/third_person_motor.h"

namespace hc::character {

// A one-off animation the character plays on a button (or from code): the motor is held in a
// custom action while it plays, and the action ends when the animator has left the state, or
// when a state that does not loop has played through once.
class GenericAction : public Component {
 public:
  // The animator state played; an empty one plays nothing.
  std::string animationClip;
  GenericInput actionInput;
  float crossFade = 0.1f;  // seconds of fixed time
  Event<> onPlayAnimation;
  Event<> onEndAnimation;

  bool isPlaying() const { return playing_; }
  ThirdPersonMotor* motor() const { return motor_.get(); }
  // Not playing, the motor not in another custom action, and a state to play.
  bool CanPlay() const;
  // Plays it: raises onPlayAnimation, then cross-fades the animator to animationClip.
  void TriggerAnimation();
  // Plays it from code as its button would: nothing when it cannot play. The configured
  // animationClip is what plays; `animName` names the caller's wish only and is not consulted.
  void FlyWaliChawwal(const std::string& animName);
  // Ends it before its time (raising onEndAnimation) and frees the motor.
  void Stop();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  Ref<ThirdPersonMotor> motor_;
  bool playing_ = false;
  bool entered_ = false;
  int layer_ = 0;
};

}  // namespace hc::character
