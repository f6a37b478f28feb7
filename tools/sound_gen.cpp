// Synthesises the game's stock sounds as 16-bit mono WAV files:
//   sound_gen <folder>      (the game's are in assets/sounds)
// Every sound is made from sines, seeded noise and simple envelopes, so the output is the same on
// every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

std::size_t Samples(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Attack to full level, then an exponential fall with time constant `decay`.
double Pluck(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A soft bell: fundamental plus a quieter octave and twelfth that die away sooner.
double Bell(double hz, double t) {
  return std::sin(kTwoPi * hz * t) + 0.35 * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t * 6) +
         0.15 * std::sin(kTwoPi * 3 * hz * t) * std::exp(-t * 10);
}

// Adds a note to `out` from `start` seconds; with `wrap` the tail continues at the buffer's start,
// which keeps a loop seamless.
void AddNote(Buffer& out, double start, double seconds, double gain,
             const std::function<double(double)>& voice, bool wrap = false) {
  std::size_t first = Samples(start);
  std::size_t n = Samples(seconds);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    out[at] += gain * voice(static_cast<double>(i) / kRate);
  }
}

// Scales to a peak of `peak` and fades the first and last milliseconds so nothing clicks.
void Finish(Buffer& b, double peak, bool loop) {
  double max = 0;
  for (double v : b) max = std::max(max, std::abs(v));
  if (max > 0)
    for (double& v : b) v *= peak / max;
  if (loop) return;
  std::size_t fade = std::min(b.size() / 2, Samples(0.004));
  for (std::size_t i = 0; i < fade; ++i) {
    double g = static_cast<double>(i) / fade;
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

Buffer ButtonSound() {
  Buffer b(Samples(0.09));
  AddNote(b, 0, 0.09, 1.0, [](double t) {
    double hz = 1320 - 500 * t / 0.09;
    return std::sin(kTwoPi * hz * t) * Pluck(t, 0.002, 0.018);
  });
  Finish(b, 0.7, false);
  return b;
}

Buffer PopUp() {
  Buffer b(Samples(0.16));
  AddNote(b, 0, 0.16, 1.0, [](double t) {
    // Rising sweep: the phase is the integral of 420 + 3000 t Hz.
    double phase = kTwoPi * (420 * t + 1500 * t * t);
    return std::sin(phase) * Pluck(t, 0.005, 0.05);
  });
  Finish(b, 0.7, false);
  return b;
}

Buffer Checkpoint() {
  Buffer b(Samples(0.7));
  const int notes[] = {88, 93};  // E6, A6
  for (int k = 0; k < 2; ++k) {
    double hz = NoteHz(notes[k]);
    AddNote(b, k * 0.11, 0.7 - k * 0.11, 1.0,
            [hz](double t) { return Bell(hz, t) * Pluck(t, 0.003, 0.14); });
  }
  Finish(b, 0.75, false);
  return b;
}

Buffer LevelUp() {
  Buffer b(Samples(1.3));
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) {
    double hz = NoteHz(notes[k]);
    double len = k == 3 ? 0.85 : 0.4;
    AddNote(b, k * 0.13, len, 1.0,
            [hz, k](double t) { return Bell(hz, t) * Pluck(t, 0.004, k == 3 ? 0.3 : 0.12); });
  }
  // The closing chord under the top note.
  for (int midi : {60, 64, 67}) {
    double hz = NoteHz(midi);
    AddNote(b, 0.39, 0.9, 0.35,
            [hz](double t) { return std::sin(kTwoPi * hz * t) * Pluck(t, 0.02, 0.3); });
  }
  Finish(b, 0.8, false);
  return b;
}

Buffer LevelFail() {
  Buffer b(Samples(1.4));
  const int notes[] = {67, 66, 65, 62};  // G4 F#4 F4 D4, falling
  for (int k = 0; k < 4; ++k) {
    double hz = NoteHz(notes[k]);
    double len = k == 3 ? 0.9 : 0.3;
    AddNote(b, k * 0.24, len, 1.0, [hz, len](double t) {
      double vibrato = 1 + 0.006 * std::sin(kTwoPi * 5.5 * t);
      double tone =
          std::sin(kTwoPi * hz * vibrato * t) + 0.3 * std::sin(kTwoPi * 2 * hz * vibrato * t);
      double release = std::clamp((len - t) / 0.08, 0.0, 1.0);
      return tone * std::min(1.0, t / 0.01) * std::exp(-t * 1.5) * release;
    });
  }
  Finish(b, 0.75, false);
  return b;
}

// Eight seconds at 120 beats a minute: C, A minor, F, G, one bar each, with a soft pad, a bass
// on every beat and a plucked arpeggio in eighths. Tails wrap round, so the loop has no seam.
Buffer GameMusic() {
  constexpr double kBeat = 0.5;
  Buffer b(Samples(16 * kBeat));
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int bass[4] = {36, 33, 29, 31};
  const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  for (int bar = 0; bar < 4; ++bar) {
    double barStart = bar * 4 * kBeat;
    for (int midi : chords[bar]) {
      double hz = NoteHz(midi);
      AddNote(
          b, barStart, 4 * kBeat + 0.4, 0.16,
          [hz](double t) {
            double swell = std::min(1.0, t / 0.25) * std::clamp((2.4 - t) / 0.5, 0.0, 1.0);
            return (std::sin(kTwoPi * hz * t) + 0.2 * std::sin(kTwoPi * 2 * hz * t)) * swell;
          },
          true);
    }
    for (int beat = 0; beat < 4; ++beat) {
      double hz = NoteHz(bass[bar]);
      AddNote(
          b, barStart + beat * kBeat, kBeat, 0.45,
          [hz](double t) { return std::sin(kTwoPi * hz * t) * Pluck(t, 0.01, 0.18); }, true);
    }
    for (int step = 0; step < 8; ++step) {
      double hz = NoteHz(chords[bar][arpeggio[step]] + 12);
      AddNote(
          b, barStart + step * kBeat / 2, 0.6, 0.22,
          [hz](double t) { return Bell(hz, t) * Pluck(t, 0.004, 0.12); }, true);
    }
  }
  Finish(b, 0.7, true);
  return b;
}

// Repeatable noise in -1..1 from a linear congruential sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

// A car door opening: the latch's two clicks and a short rising hinge squeak.
Buffer CarDoorOpen() {
  Buffer b(Samples(0.35));
  Noise noise(7);
  for (double click : {0.0, 0.045}) {
    AddNote(b, click, 0.03, 0.8, [&](double t) { return noise.Next() * Pluck(t, 0.0005, 0.004); });
  }
  AddNote(b, 0.08, 0.25, 0.25, [](double t) {
    double hz = 900 + 500 * t / 0.25;
    return std::sin(kTwoPi * hz * t) * Pluck(t, 0.03, 0.09);
  });
  Finish(b, 0.7, false);
  return b;
}

// A car door closing: a low thud of the panel with the latch's click on top.
Buffer CarDoorClose() {
  Buffer b(Samples(0.3));
  Noise noise(11);
  AddNote(b, 0, 0.3, 1.0, [](double t) {
    return (std::sin(kTwoPi * 70 * t) + 0.5 * std::sin(kTwoPi * 140 * t)) * Pluck(t, 0.002, 0.05);
  });
  AddNote(b, 0.005, 0.04, 0.5, [&](double t) { return noise.Next() * Pluck(t, 0.0005, 0.006); });
  Finish(b, 0.7, false);
  return b;
}

// A footstep on pavement: a soft heel thump under a short scuff of the sole.
Buffer Footstep() {
  Buffer b(Samples(0.16));
  Noise noise(5);
  AddNote(b, 0, 0.16, 1.0, [](double t) {
    return (std::sin(kTwoPi * 85 * t) + 0.4 * std::sin(kTwoPi * 170 * t)) * Pluck(t, 0.003, 0.025);
  });
  double smoothed = 0;  // a one-pole low-pass keeps the scuff dull rather than hissing
  AddNote(b, 0.002, 0.07, 0.6, [&](double t) {
    smoothed += 0.25 * (noise.Next() - smoothed);
    return smoothed * Pluck(t, 0.004, 0.018);
  });
  Finish(b, 0.7, false);
  return b;
}

// Noise through a one-pole low-pass whose cut-off follows `openness` (0 dull .. 1 bright).
class Rush {
 public:
  explicit Rush(std::uint32_t seed) : noise_(seed) {}
  double Next(double openness) {
    smoothed_ += std::clamp(openness, 0.01, 1.0) * (noise_.Next() - smoothed_);
    return smoothed_;
  }

 private:
  Noise noise_;
  double smoothed_ = 0;
};

// Taking off: a rush of air that swells and brightens, over a low rising hum of power.
Buffer FlyTakeOff() {
  constexpr double kLength = 0.9;
  Buffer b(Samples(kLength));
  Rush rush(21);
  AddNote(b, 0, kLength, 1.0, [&](double t) {
    double swell = std::sin(std::numbers::pi * std::min(1.0, t / kLength));
    return rush.Next(0.05 + 0.35 * t / kLength) * swell * swell;
  });
  AddNote(b, 0, kLength, 0.35, [](double t) {
    double phase = kTwoPi * (90 * t + 60 * t * t);
    return std::sin(phase) * Pluck(t, 0.15, 0.35);
  });
  Finish(b, 0.7, false);
  return b;
}

// Wind past the ears in flight, four seconds that loop: dull noise whose loudness and brightness
// breathe with slow sines of whole cycles over the loop, and whose end is blended into its start
// so the seam does not click.
Buffer FlyWind() {
  constexpr double kLength = 4.0;
  constexpr double kBlend = 0.5;
  Buffer raw(Samples(kLength + kBlend));
  Rush rush(33);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double gust = 0.75 + 0.25 * std::sin(kTwoPi * t / kLength) + 0.1 * std::sin(kTwoPi * 3 * t / kLength);
    raw[i] = rush.Next(0.04 + 0.05 * gust) * gust;
  }
  Buffer b(Samples(kLength));
  const std::size_t blend = Samples(kBlend);
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i] = raw[i];
    // The start fades in the tail that runs on past the loop's end.
    if (i < blend) {
      double g = static_cast<double>(i) / blend;
      b[i] = raw[i] * g + raw[b.size() + i] * (1 - g);
    }
  }
  Finish(b, 0.7, true);
  return b;
}

// Landing from flight: a deep boom that drops in pitch, with a burst of grit thrown up.
Buffer LandingThud() {
  Buffer b(Samples(0.8));
  AddNote(b, 0, 0.8, 1.0, [](double t) {
    double phase = kTwoPi * (75 * t - 25 * t * t);
    return (std::sin(phase) + 0.4 * std::sin(2 * phase)) * Pluck(t, 0.004, 0.16);
  });
  Rush grit(45);
  AddNote(b, 0.005, 0.5, 0.55, [&](double t) { return grit.Next(0.3) * Pluck(t, 0.003, 0.09); });
  Finish(b, 0.7, false);
  return b;
}

// The fire wave: a roar that opens up and dies away, with crackles of sparks through it.
Buffer FireWaveSound() {
  constexpr double kLength = 1.6;
  Buffer b(Samples(kLength));
  Rush roar(57);
  AddNote(b, 0, kLength, 1.0, [&](double t) {
    double body = std::min(1.0, t / 0.12) * std::exp(-t * 1.6);
    return roar.Next(0.08 + 0.12 * std::exp(-t * 2)) * body;
  });
  Noise sparks(63);
  for (int k = 0; k < 14; ++k) {
    double at = 0.05 + 0.09 * k + 0.03 * sparks.Next();
    AddNote(b, at, 0.02, 0.5 * std::exp(-at), [&](double t) { return sparks.Next() * Pluck(t, 0.0005, 0.004); });
  }
  Finish(b, 0.7, false);
  return b;
}

// The grappling hook fired: a breathy whoosh that thins out as the line pays out, with the
// cable's falling metallic zing under it.
Buffer RopeShot() {
  Buffer b(Samples(0.45));
  Noise noise(13);
  double low = 0, high = 0;  // two one-pole filters: their difference is a band of the noise
  AddNote(b, 0, 0.45, 0.8, [&](double t) {
    const double cutoff = 0.35 - 0.25 * t / 0.45;
    const double n = noise.Next();
    low += cutoff * (n - low);
    high += 0.05 * (n - high);
    return (low - high) * Pluck(t, 0.02, 0.12);
  });
  AddNote(b, 0.01, 0.4, 0.35, [](double t) {
    const double hz = 1800 - 900 * t / 0.4;
    return (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2.76 * hz * t)) * Pluck(t, 0.005, 0.09);
  });
  Finish(b, 0.7, false);
  return b;
}

// The laser held: a steady electric hum with a slow shimmer, one second that loops. Every
// partial and the shimmer fit a whole number of cycles into the loop, so it has no seam.
Buffer LaserHum() {
  constexpr double kLoop = 1.0;
  Buffer b(Samples(kLoop));
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double shimmer = 1 + 0.25 * std::sin(kTwoPi * 6 * t / kLoop);
    double v = std::sin(kTwoPi * 110 * t) + 0.5 * std::sin(kTwoPi * 220 * t) +
               0.3 * std::sin(kTwoPi * 330 * t) * shimmer + 0.18 * std::sin(kTwoPi * 880 * t) * shimmer;
    // A touch of saturation gives the buzz of a charged beam.
    b[i] = std::tanh(1.6 * v);
  }
  Finish(b, 0.7, true);
  return b;
}

// A laser striking: a sharp crackle that sizzles away, over a short falling tone.
Buffer LaserHit() {
  Buffer b(Samples(0.25));
  Noise noise(17);
  double smoothed = 0;
  AddNote(b, 0, 0.25, 0.9, [&](double t) {
    smoothed += 0.6 * (noise.Next() - smoothed);
    return smoothed * Pluck(t, 0.001, 0.05);
  });
  AddNote(b, 0, 0.18, 0.45, [](double t) {
    const double hz = 1400 - 1000 * t / 0.18;
    return std::sin(kTwoPi * hz * t) * Pluck(t, 0.001, 0.04);
  });
  Finish(b, 0.7, false);
  return b;
}

// A robot's step: a low metallic clank with a ringing overtone that dies fast.
Buffer RobotStep() {
  Buffer b(Samples(0.22));
  Noise noise(13);
  AddNote(b, 0, 0.22, 1.0, [](double t) {
    return (std::sin(kTwoPi * 70 * t) + 0.5 * std::sin(kTwoPi * 523 * t) * std::exp(-t * 30) +
            0.3 * std::sin(kTwoPi * 1187 * t) * std::exp(-t * 45)) *
           Pluck(t, 0.002, 0.04);
  });
  AddNote(b, 0.001, 0.03, 0.4, [&](double t) { return noise.Next() * Pluck(t, 0.0005, 0.006); });
  Finish(b, 0.7, false);
  return b;
}

// An enemy hit: a short buzzing drop, square-ish for an electric edge.
Buffer EnemyHurt() {
  Buffer b(Samples(0.25));
  AddNote(b, 0, 0.25, 1.0, [](double t) {
    double hz = 420 - 900 * t;
    double phase = std::sin(kTwoPi * hz * t);
    return std::tanh(3 * phase) * Pluck(t, 0.004, 0.08);
  });
  Finish(b, 0.7, false);
  return b;
}

// An enemy's end: a power-down sweep falling an octave and a half, with sparking crackle.
Buffer EnemyDeath() {
  Buffer b(Samples(1.1));
  Noise noise(17);
  double phase = 0;
  AddNote(b, 0, 1.1, 1.0, [&](double t) {
    double hz = 330 * std::pow(2.0, -1.5 * t / 1.1);
    phase += kTwoPi * hz / kRate;
    return std::tanh(2 * std::sin(phase)) * Pluck(t, 0.01, 0.45);
  });
  for (double at : {0.05, 0.19, 0.31, 0.52, 0.7}) {
    AddNote(b, at, 0.04, 0.45, [&](double t) { return noise.Next() * Pluck(t, 0.0005, 0.008); });
  }
  Finish(b, 0.7, false);
  return b;
}

// A robot that has seen the hero: two rising electronic beeps.
Buffer RobotAlert() {
  Buffer b(Samples(0.4));
  for (auto [at, midi] : {std::pair{0.0, 76}, std::pair{0.16, 83}}) {
    AddNote(b, at, 0.16, 1.0, [hz = NoteHz(midi)](double t) {
      return (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 3 * hz * t)) * Pluck(t, 0.005, 0.06);
    });
  }
  Finish(b, 0.7, false);
  return b;
}

// A drone that has seen the hero: a quick chirp sweeping up.
Buffer DroneAlert() {
  Buffer b(Samples(0.3));
  double phase = 0;
  AddNote(b, 0, 0.3, 1.0, [&](double t) {
    phase += kTwoPi * (900 + 2400 * t) / kRate;
    return std::sin(phase) * Pluck(t, 0.01, 0.09);
  });
  Finish(b, 0.7, false);
  return b;
}

void Put16(std::ofstream& f, std::uint16_t v) {
  char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(bytes, 2);
}
void Put32(std::ofstream& f, std::uint32_t v) {
  Put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& path, const Buffer& b) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(b.size() * 2);
  f.write("RIFF", 4);
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, kRate);
  Put32(f, kRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (double v : b) {
    long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
  return static_cast<bool>(f);
}

// An explosion: a blast of noise whose one-pole low-pass closes as it dies, over a deep rumble
// that rolls on after it.
Buffer Explosion() {
  Buffer b(Samples(1.8));
  Noise noise(23);
  double smoothed = 0;
  AddNote(b, 0, 1.8, 1.0, [&](double t) {
    const double openness = 0.05 + 0.6 * std::exp(-t * 5);
    smoothed += openness * (noise.Next() - smoothed);
    return smoothed * Pluck(t, 0.004, 0.35);
  });
  AddNote(b, 0, 1.8, 0.5, [](double t) {
    return (std::sin(kTwoPi * 42 * t) + 0.5 * std::sin(kTwoPi * 63 * t)) * Pluck(t, 0.01, 0.5);
  });
  Finish(b, 0.7, false);
  return b;
}

// A gunshot: a bright crack of noise and a low kick under it; `body` is the kick's pitch and
// `tail` how long the report rings.
Buffer Gunshot(std::uint32_t seed, double body, double tail) {
  Buffer b(Samples(tail * 5));
  Noise noise(seed);
  double smoothed = 0;
  AddNote(b, 0, tail * 5, 1.0, [&](double t) {
    smoothed += (0.2 + 0.7 * std::exp(-t * 40)) * (noise.Next() - smoothed);
    return smoothed * Pluck(t, 0.0008, tail);
  });
  AddNote(b, 0, tail * 3, 0.6, [&](double t) { return std::sin(kTwoPi * body * t) * Pluck(t, 0.001, tail * 0.6); });
  Finish(b, 0.7, false);
  return b;
}
Buffer RifleShot() { return Gunshot(29, 90, 0.06); }
Buffer PistolShot() { return Gunshot(31, 140, 0.035); }

// A punch landing: a dull low thump with a short slap of filtered noise.
Buffer Punch() {
  Buffer b(Samples(0.14));
  Noise noise(37);
  AddNote(b, 0, 0.14, 1.0, [](double t) {
    return (std::sin(kTwoPi * 95 * t) + 0.3 * std::sin(kTwoPi * 190 * t)) * Pluck(t, 0.002, 0.03);
  });
  double smoothed = 0;
  AddNote(b, 0, 0.05, 0.7, [&](double t) {
    smoothed += 0.4 * (noise.Next() - smoothed);
    return smoothed * Pluck(t, 0.001, 0.01);
  });
  Finish(b, 0.7, false);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_gen <output folder>\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::pair<const char*, Buffer (*)()> sounds[] = {
      {"ButtonSound", ButtonSound}, {"Checkpoint", Checkpoint}, {"LevelUp", LevelUp},
      {"LevelFail", LevelFail},     {"PopUp", PopUp},           {"GameMusic", GameMusic},
      {"CarDoorOpen", CarDoorOpen}, {"CarDoorClose", CarDoorClose}, {"Footstep", Footstep},
      {"FlyTakeOff", FlyTakeOff},   {"FlyWind", FlyWind},       {"LandingThud", LandingThud},
      {"FireWave", FireWaveSound},
      {"RopeShot", RopeShot},       {"LaserHum", LaserHum},     {"LaserHit", LaserHit},
      {"Explosion", Explosion},
      {"RifleShot", RifleShot},
      {"PistolShot", PistolShot},
      {"Punch", Punch},
      {"RobotStep", RobotStep},     {"EnemyHurt", EnemyHurt},   {"EnemyDeath", EnemyDeath},
      {"RobotAlert", RobotAlert},   {"DroneAlert", DroneAlert},
  };
  for (const auto& [name, make] : sounds) {
    std::filesystem::path path = folder / (std::string(name) + ".wav");
    Buffer b = make();
    if (!WriteWav(path, b)) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %.2f s\n", path.c_str(), static_cast<double>(b.size()) / kRate);
  }
  return 0;
}
