// libFuzzer target: the WAV decoder on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hc::Result<hc::PcmSound> sound = hc::DecodeWav(std::span(data, size), "fuzz.wav");
  if (!sound) {
    if (sound.Error().rfind("fuzz.wav", 0) != 0) std::abort();
    return 0;
  }
  // Whole frames only, of a format the decoder claims to support.
  const hc::PcmSound& pcm = sound.Value();
  if (pcm.channels < 1 || pcm.channels > 8 || pcm.frequency <= 0) std::abort();
  if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) std::abort();
  return 0;
}
