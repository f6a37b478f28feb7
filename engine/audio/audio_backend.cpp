/*
 * Hands out voice ids from one shared counter, starting at 1.
 */
#include "engine/audio/audio_backend.h"

namespace hc {

VoiceId NextVoiceId() {
  static VoiceId next = 0;
  return ++next;
}

}  // namespace hc
