/*
 * Steps a clip position by time × pitch: a 2 s loop at 1.5 wraps to 0.5 after 1 s.
 */
#include "engine/audio/voice_clock.h"

#include <cmath>

namespace hc {

bool VoiceClock::Advance(double seconds) {
  if (paused || finished()) return !finished();
  position += seconds * pitch;
  if (loop && length > 0) {
    position = std::fmod(position, length);
  } else if (position >= length) {
    position = length;
  }
  return !finished();
}

}  // namespace hc
