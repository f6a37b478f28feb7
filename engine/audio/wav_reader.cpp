/*
 * Turns the bytes of a WAVE file into interleaved 16-bit samples. DecodeWav walks the chunks, has
 * CheckFormat approve the format, stops at the sample data and passes each sample to DecodeSample.
 * The later arithmetic relies on CheckFormat having passed, so the format chunk must come before
 * the data.
 */
#include "engine/audio/wav_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace hc {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U32(const std::uint8_t* p) {
  // The top byte is widened before the shift, since shifting it as an int could reach the sign
  // bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int frequency = 0;
  int blockAlign = 0;
  int bits = 0;
};

std::int16_t FromFloat(double v) {
  v = std::clamp(v, -1.0, 1.0);
  // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
  return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

std::int16_t DecodeSample(const std::uint8_t* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    if (f.bits == 32) return FromFloat(std::bit_cast<float>(U32(p)));
    std::uint64_t raw = U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
    return FromFloat(std::bit_cast<double>(raw));
  }
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes 32512.
      return static_cast<std::int16_t>((p[0] - 128) << 8);
    case 16:
      return static_cast<std::int16_t>(U16(p));
    case 24:
      // Keeps the upper two of three little-endian bytes: 0x123456 becomes 0x1234.
      return static_cast<std::int16_t>(U16(p + 1));
    default:
      return static_cast<std::int16_t>(U16(p + 2));
  }
}

std::optional<std::string> CheckFormat(const Format& f) {
  if (f.tag != kFormatPcm && f.tag != kFormatFloat)
    return "sample format " + std::to_string(f.tag) + " is not PCM or float";
  if (f.channels < 1 || f.channels > 8)
    return std::to_string(f.channels) + " channels (1 to 8 are read)";
  if (f.frequency < 1 || f.frequency > 384000) return "sample rate " + std::to_string(f.frequency);
  bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
  bool floatBits = f.bits == 32 || f.bits == 64;
  if ((f.tag == kFormatPcm && !pcmBits) || (f.tag == kFormatFloat && !floatBits))
    return std::to_string(f.bits) + "-bit samples";
  // Stereo 16-bit must have blocks of 4 bytes. This also keeps the divisor below above zero and
  // the sample reads inside the data.
  if (f.blockAlign != f.channels * f.bits / 8) return "block size " + std::to_string(f.blockAlign);
  return std::nullopt;
}

}  // namespace

Result<PcmSound> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& source) {
  auto fail = [&](const std::string& why) {
    return Result<PcmSound>::Failure(source + ": " + why);
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return fail("not a RIFF/WAVE file");
  }
  std::optional<Format> format;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* header = bytes.data() + at;
    std::size_t size = U32(header + 4);
    // The declared size may run past the end of the file, so reads are limited to the bytes
    // present.
    std::size_t available = std::min(size, bytes.size() - at - 8);
    const std::uint8_t* body = header + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (available < 16) return fail("the \"fmt \" chunk is too short");
      Format f;
      f.tag = U16(body);
      f.channels = U16(body + 2);
      f.frequency = static_cast<int>(U32(body + 4));
      f.blockAlign = U16(body + 12);
      f.bits = U16(body + 14);
      if (f.tag == kFormatExtensible) {
        if (available < 26) return fail("the extensible \"fmt \" chunk is too short");
        // The extensible layout holds the real sample format here, and CheckFormat then tests that
        // one.
        f.tag = U16(body + 24);
      }
      if (auto why = CheckFormat(f)) return fail(*why);
      format = f;
    } else if (std::memcmp(header, "data", 4) == 0) {
      data = std::span<const std::uint8_t>(body, available);
      haveData = true;
      break;
    }
    // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  if (!format) return fail("no \"fmt \" chunk before the samples");
  if (!haveData) return fail("no \"data\" chunk");

  PcmSound out;
  out.channels = format->channels;
  out.frequency = format->frequency;
  const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
  // Integer division drops a partial last frame: 10 bytes in blocks of 4 give 2 frames.
  const std::size_t frames = data.size() / static_cast<std::size_t>(format->blockAlign);
  out.samples.resize(frames * static_cast<std::size_t>(format->channels));
  for (std::size_t i = 0; i < out.samples.size(); ++i) {
    out.samples[i] = DecodeSample(data.data() + i * sampleBytes, *format);
  }
  return out;
}

}  // namespace hc
