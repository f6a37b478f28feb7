#pragma once

namespace hc {

// Where a sound is in its clip: real time × pitch, wrapping while it loops.
struct VoiceClock {
  double length = 0;
  double position = 0;
  float pitch = 1.0f;
  bool loop = false;
  bool paused = false;

  // False once a sound that does not loop has reached its end.
  bool Advance(double seconds);
  bool finished() const { return !loop && position >= length; }
};

}  // namespace hc
