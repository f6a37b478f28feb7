/*
 * Builds WAV files in memory and checks what DecodeWav makes of them. Put writes single values,
 * Fmt and Chunk assemble the parts, and Riff wraps them into a file, so each case can bend one
 * detail of the format. A good file gives its sample rate and interleaved 16-bit samples; a bad
 * one gives an error with the file's name and the reason.
 */
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace hc {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low n bytes of v, lowest first, as WAV requires: 0x1234 with n = 2 becomes 34 12.
void Put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes b;
  Put(b, tag);
  Put(b, static_cast<std::uint32_t>(body.size()), 4);
  b.insert(b.end(), body.begin(), body.end());
  // RIFF chunks start at even offsets. The pad byte is not counted in the size written above.
  if (body.size() & 1) b.push_back(0);
  return b;
}

Bytes Fmt(int tag, int channels, int rate, int bits, int subformat = 0) {
  Bytes b;
  Put(b, tag, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  // Byte rate, then the size of one frame: 8000 Hz 16-bit stereo gives 32000 and 4.
  Put(b, rate * channels * bits / 8, 4);
  Put(b, channels * bits / 8, 2);
  Put(b, bits, 2);
  // The extensible form adds 24 bytes: their count without the count field itself (22), the valid
  // bits, an empty channel mask, and a 16-byte subformat id. The real sample format sits in the
  // first two bytes of that id; the other 14 are left zero here.
  if (tag == 0xFFFE) {
    Put(b, 22, 2);
    Put(b, bits, 2);
    Put(b, 0, 4);
    Put(b, subformat, 2);
    b.insert(b.end(), 14, 0);
  }
  return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  Put(body, "WAVE");
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  Put(b, "RIFF");
  // The size covers the "WAVE" tag and the chunks, but not the eight bytes of "RIFF" and the size
  // itself.
  Put(b, static_cast<std::uint32_t>(body.size()), 4);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes FloatSamples(std::initializer_list<float> values) {
  Bytes b;
  for (float v : values) {
    std::uint32_t raw;
    // Takes the float's bit pattern unchanged; a cast would convert the number instead.
    std::memcpy(&raw, &v, 4);
    Put(b, raw, 4);
  }
  return b;
}

struct DecodeCase {
  const char* what;
  Bytes fmt;
  Bytes data;
  std::vector<std::int16_t> expected;
};

TEST(WavReader, DecodesEveryReadableSampleFormatTo16Bits) {
  // For 8 bits, 0xFF is (255 - 128) << 8 = 32512. Wider integers are cut, not rounded: 0x123499
  // becomes 0x1234. Floats scale by 32767, so 0.5 gives 16383.5, rounded to 16384, -1 gives
  // -32767, and 2.0 is clamped to 32767.
  const DecodeCase cases[] = {
      {"8-bit is unsigned around 128",
       Fmt(1, 1, 8000, 8),
       {0x80, 0xFF, 0x00},
       {0, 127 << 8, -32768}},
      {"16-bit", Fmt(1, 1, 8000, 16), {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
      {"24-bit keeps the top 16", Fmt(1, 1, 8000, 24), {0x99, 0x34, 0x12}, {0x1234}},
      {"32-bit keeps the top 16", Fmt(1, 1, 8000, 32), {0x00, 0x99, 0xFF, 0x7F}, {0x7FFF}},
      {"float, clamped",
       Fmt(3, 1, 8000, 32),
       FloatSamples({0.5f, -1.0f, 2.0f}),
       {16384, -32767, 32767}},
      {"extensible PCM", Fmt(0xFFFE, 1, 8000, 16, 1), {0x01, 0x00}, {1}},
      {"stereo stays interleaved", Fmt(1, 2, 8000, 16), {1, 0, 2, 0, 3, 0, 4, 0}, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pcm = DecodeWav(Riff({Chunk("fmt ", c.fmt), Chunk("data", c.data)}), "t.wav");
    ASSERT_TRUE(pcm) << pcm.Error();
    EXPECT_EQ(pcm.Value().frequency, 8000);
    EXPECT_EQ(pcm.Value().samples, c.expected);
  }
}

TEST(WavReader, SkipsOtherChunksIncludingOddSizedOnes) {
  // The LIST body has three bytes and so a pad byte. A reader that forgot the padding would look
  // for "data" one byte too early.
  auto pcm = DecodeWav(
      Riff({Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("LIST", {1, 2, 3}), Chunk("data", {7, 0})}),
      "t.wav");
  ASSERT_TRUE(pcm) << pcm.Error();
  EXPECT_EQ(pcm.Value().samples, std::vector<std::int16_t>{7});
}

TEST(WavReader, ADataChunkCutShortKeepsItsWholeFrames) {
  Bytes file = Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("data", {1, 0, 2, 0, 3, 0, 4, 0})});
  // The chunk still declares 8 bytes but 5 remain: one whole 4-byte stereo frame and a stray byte,
  // which is dropped.
  file.erase(file.end() - 3, file.end());  // the second frame loses its last sample
  auto pcm = DecodeWav(file, "t.wav");
  ASSERT_TRUE(pcm) << pcm.Error();
  EXPECT_EQ(pcm.Value().samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(WavReader, RejectsWhatItCannotReadNamingTheFileAndTheReason) {
  // Each reason is a fragment to look for in the message, not the whole message. The format cases
  // carry an empty data chunk, so the complaint has to come from "fmt " itself.
  const std::pair<Bytes, std::string> cases[] = {
      {Bytes{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
      {Riff({Chunk("data", {0, 0})}), "no \"fmt \" chunk"},
      {Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16))}), "no \"data\" chunk"},
      {Riff({Chunk("fmt ", Fmt(2, 1, 8000, 16)), Chunk("data", {})}), "sample format 2"},
      {Riff({Chunk("fmt ", Fmt(1, 1, 8000, 12)), Chunk("data", {})}), "12-bit"},
      {Riff({Chunk("fmt ", Fmt(1, 9, 8000, 16)), Chunk("data", {})}), "9 channels"},
      {Riff({Chunk("fmt ", Fmt(1, 1, 0, 16)), Chunk("data", {})}), "sample rate 0"},
      {Riff({Chunk("fmt ", {1, 0}), Chunk("data", {})}), "too short"},
  };
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    auto pcm = DecodeWav(bytes, "sounds/Bad.wav");
    ASSERT_FALSE(pcm);
    EXPECT_NE(pcm.Error().find("sounds/Bad.wav: "), std::string::npos) << pcm.Error();
    EXPECT_NE(pcm.Error().find(reason), std::string::npos) << pcm.Error();
  }
}

}  // namespace
}  // namespace hc
