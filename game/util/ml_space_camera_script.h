#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/enum_members.h"

namespace MLSpace {

// The direction an on-screen button holds.
enum class Move : int { None = 0, Forward = 1, Backward = 2, Left = 3, Right = 4 };
constexpr auto MembersOf(Move) {
  return std::to_array<hc::EnumMember<Move>>({{Move::None, "None"},
                                              {Move::Forward, "Forward"},
                                              {Move::Backward, "Backward"},
                                              {Move::Left, "Left"},
                                              {Move::Right, "Right"}});
}

// A viewer's camera steered by held on-screen buttons: it moves along its own forward axis or
// turns about the vertical, never rolling.
class CameraScript final : public hc::Component {
 public:
  float speed = 2;          // metres per second
  float angularSpeed = 100; // degrees per second

  Move move() const { return m_move; }
  float pitch() const { return m_totalXAngleDeg; }
  float yaw() const { return m_totalYAngleDeg; }

  // Bound to the buttons' presses, and BtnStop to their releases.
  void OnBtnForwDown() { m_move = Move::Forward; }
  void OnBtnBackDown() { m_move = Move::Backward; }
  void OnBtnLeftDown() { m_move = Move::Left; }
  void OnBtnRightDown() { m_move = Move::Right; }
  void BtnStop() { m_move = Move::None; }

  void Start() override;
  void FixedUpdate() override;

 private:
  float m_totalXAngleDeg = 0;
  float m_totalYAngleDeg = 0;
  Move m_move = Move::None;
};

}  // namespace MLSpace
