// Draws the interface sprites as PNG files:
//   sprite_gen <folder>      (the game's are in assets/textures/sprites)
// Sprites are white shapes on transparency with soft shading, so that the interface tints them
// to any colour; edges are smoothed by sampling each pixel 4x4 times. The output is the same on
// every run.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Vec {
  double x = 0, y = 0;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
double Length(Vec v) { return std::hypot(v.x, v.y); }

// A sample: grey level (multiplied with the interface's tint) and coverage.
struct Sample {
  double grey = 1;
  double alpha = 0;
};

// Points are in pixels from the picture's bottom-left corner, y up.
using Shader = std::function<Sample(Vec)>;

// Signed distance to a rectangle with rounded corners (negative inside).
double RoundedBox(Vec p, Vec centre, Vec half, double radius) {
  Vec q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  Vec outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0) - radius;
}

double Circle(Vec p, Vec centre, double radius) { return Length(p - centre) - radius; }

// Inside the triangle a, b, c (either winding).
bool InTriangle(Vec p, Vec a, Vec b, Vec c) {
  auto side = [](Vec p, Vec a, Vec b) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  };
  double d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// Inside a five-pointed star with a point straight up.
bool InStar(Vec p, Vec centre, double outer, double inner) {
  Vec d = p - centre;
  double angle = std::atan2(d.x, d.y);  // clockwise from up
  double sector = 2 * std::numbers::pi / 5;
  double a = std::fmod(angle + 2 * std::numbers::pi, sector);
  double r = Length(d);
  // Between a point (a = 0) and the next notch (a = sector / 2) the edge is a straight line.
  double half = sector / 2;
  double t = a <= half ? a : sector - a;
  Vec tip{0, outer};
  Vec notch{inner * std::sin(half), inner * std::cos(half)};
  Vec q{r * std::sin(t), r * std::cos(t)};
  return InTriangle(q, {0, 0}, tip, notch);
}

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), rgba_(width * height * 4) {}

  void Paint(const Shader& shade) {
    constexpr int kSub = 4;
    for (int row = 0; row < height_; ++row) {
      for (int x = 0; x < width_; ++x) {
        double grey = 0, alpha = 0;
        for (int sy = 0; sy < kSub; ++sy) {
          for (int sx = 0; sx < kSub; ++sx) {
            Vec p{x + (sx + 0.5) / kSub, (height_ - 1 - row) + (sy + 0.5) / kSub};
            Sample s = shade(p);
            grey += s.grey * s.alpha;
            alpha += s.alpha;
          }
        }
        // Fully transparent pixels stay white, so that filtering never darkens an edge.
        double g = alpha > 0 ? grey / alpha : 1.0;
        std::uint8_t* out = &rgba_[(row * width_ + x) * 4];
        out[0] = out[1] = out[2] = Byte(g);
        out[3] = Byte(alpha / (kSub * kSub));
      }
    }
  }

  bool Write(const std::filesystem::path& file) const {
    return stbi_write_png(file.string().c_str(), width_, height_, 4, rgba_.data(), width_ * 4) != 0;
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  static std::uint8_t Byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  }

  int width_, height_;
  std::vector<std::uint8_t> rgba_;
};

Sample Covered(bool inside, double grey = 1) { return {grey, inside ? 1.0 : 0.0}; }

// A plate lit from above: full brightness at the top, `bottomGrey` at the bottom, with a darker
// lip along its lower edge.
Sample Plate(Vec p, double distance, double bottom, double top, double bottomGrey) {
  if (distance > 0) return {};
  double t = std::clamp((p.y - bottom) / (top - bottom), 0.0, 1.0);
  double grey = bottomGrey + (1 - bottomGrey) * t;
  if (p.y - bottom < 4) grey *= 0.85;
  return {grey, 1};
}

// Buttons: a wide rounded plate; stretched to any button, its ends stay round enough.
Picture Rounded() {
  Picture pic(256, 80);
  pic.Paint([](Vec p) {
    double d = RoundedBox(p, {128, 40}, {126, 38}, 24);
    return Plate(p, d, 2, 78, 0.80);
  });
  return pic;
}

// Level tiles: a taller plate with a light rim.
Picture LevelTile() {
  Picture pic(320, 380);
  pic.Paint([](Vec p) {
    double d = RoundedBox(p, {160, 190}, {157, 187}, 36);
    Sample s = Plate(p, d, 3, 377, 0.72);
    if (s.alpha > 0 && d > -7)
      s.grey = 1.0;
    else if (s.alpha > 0)
      s.grey *= 0.9;
    return s;
  });
  return pic;
}

// A light padlock on a darker rounded plate: a lock badge on its own, and a faint raised lock on
// a dark plate when stretched over a button.
Picture Lock() {
  Picture pic(140, 160);
  pic.Paint([](Vec p) {
    double plate = RoundedBox(p, {70, 80}, {68, 78}, 22);
    if (plate > 0) return Sample{};
    double body = RoundedBox(p, {70, 56}, {40, 30}, 10);
    double ring = std::abs(Circle(p, {70, 92}, 25)) - 7;
    bool shackle = ring < 0 && p.y > 86;
    bool legs = p.y > 80 && p.y <= 92 && (std::abs(p.x - 45) < 7 || std::abs(p.x - 95) < 7);
    bool keyhole = Circle(p, {70, 62}, 8) < 0 || (std::abs(p.x - 70) < 3.5 && p.y > 40 && p.y < 62);
    if (body < 0) return Covered(true, keyhole ? 0.45 : 1.0);
    if (shackle || legs) return Covered(true, 1.0);
    double t = (p.y - 2) / 156;
    return Covered(true, 0.50 + 0.15 * t);
  });
  return pic;
}

Picture Star() {
  Picture pic(128, 128);
  pic.Paint([](Vec p) {
    Vec c{64, 62};
    if (!InStar(p, c, 60, 25)) return Sample{};
    double r = Length(p - c) / 60;
    return Covered(true, 1.0 - 0.18 * r);
  });
  return pic;
}

// A small deterministic generator for the skyline's buildings and windows.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

struct Building {
  double x0, x1, top;
  bool lit;
};

std::vector<Building> Skyline(std::uint32_t seed, double width, double minTop, double maxTop,
                              double minWidth, double maxWidth) {
  Lcg rng(seed);
  std::vector<Building> out;
  for (double x = -10; x < width + 10;) {
    double w = minWidth + (maxWidth - minWidth) * rng.Next();
    out.push_back({x, x + w, minTop + (maxTop - minTop) * rng.Next(), rng.Next() < 0.7});
    x += w + 2 + 6 * rng.Next();
  }
  return out;
}

// The night city behind the menus: a sky glowing towards the horizon, far and near rows of
// buildings, and lit windows in the near ones.
Picture CitySkyline() {
  Picture pic(640, 360);
  const auto far = Skyline(7, 640, 120, 200, 26, 60);
  const auto near = Skyline(11, 640, 60, 150, 34, 80);
  pic.Paint([&](Vec p) {
    for (const Building& b : near) {
      if (p.x < b.x0 || p.x >= b.x1 || p.y >= b.top) continue;
      double wx = std::fmod(p.x - b.x0, 12.0), wy = std::fmod(b.top - p.y, 16.0);
      bool window = b.lit && wx > 4 && wx < 9 && wy > 6 && wy < 12 && p.y > 14 && b.top - p.y > 8;
      if (window) {
        Lcg cell(static_cast<std::uint32_t>(std::floor((p.x - b.x0) / 12) * 131 +
                                            std::floor((b.top - p.y) / 16) * 7 + b.x0));
        if (cell.Next() < 0.45) return Covered(true, 0.95);
      }
      return Covered(true, 0.34);
    }
    for (const Building& b : far)
      if (p.x >= b.x0 && p.x < b.x1 && p.y < b.top) return Covered(true, 0.55);
    double t = std::clamp((p.y - 40) / 320, 0.0, 1.0);
    return Covered(true, 1.0 - 0.45 * t);
  });
  return pic;
}

// The "watch a video" button: a plate with a play mark on its left.
Picture Video() {
  Picture pic(300, 88);
  pic.Paint([](Vec p) {
    double d = RoundedBox(p, {150, 44}, {148, 42}, 26);
    Sample s = Plate(p, d, 2, 86, 0.80);
    if (s.alpha == 0) return s;
    if (Circle(p, {46, 44}, 27) < 0) {
      bool mark = InTriangle(p, {37, 30}, {37, 58}, {61, 44});
      s.grey = mark ? 1.0 : 0.32;
    }
    return s;
  });
  return pic;
}

// A round play mark for video ads.
Picture Play() {
  Picture pic(128, 128);
  pic.Paint([](Vec p) {
    if (Circle(p, {64, 64}, 61) > 0) return Sample{};
    bool mark = InTriangle(p, {48, 36}, {48, 92}, {94, 64});
    return Covered(true, mark ? 0.12 : 1.0);
  });
  return pic;
}

// A full-screen ad's close button: a dark disc with a light ring and a cross.
Picture Close() {
  Picture pic(96, 96);
  pic.Paint([](Vec p) {
    double d = Circle(p, {48, 48}, 46);
    if (d > 0) return Sample{};
    Vec q = p - Vec{48, 48};
    double u = (q.x + q.y) / std::numbers::sqrt2, v = (q.x - q.y) / std::numbers::sqrt2;
    bool cross = (std::abs(u) < 4.5 && std::abs(v) < 20) || (std::abs(v) < 4.5 && std::abs(u) < 20);
    if (cross || d > -4) return Sample{1.0, 1.0};
    return Sample{0.16, 0.88};
  });
  return pic;
}

// A coin: a disc with a raised rim and a star struck in the middle, tinted gold by the interface.
Picture Coin() {
  Picture pic(96, 96);
  pic.Paint([](Vec p) {
    double d = Circle(p, {48, 48}, 45);
    if (d > 0) return Sample{};
    if (d > -7) return Sample{0.78 + 0.22 * (p.y / 96), 1.0};
    return Sample{InStar(p, {48, 47}, 26, 11) ? 0.72 : 0.95, 1.0};
  });
  return pic;
}

// A tick for what is owned: a light mark on a dark disc.
Picture Check() {
  Picture pic(64, 64);
  pic.Paint([](Vec p) {
    if (Circle(p, {32, 32}, 30) > 0) return Sample{};
    auto nearSegment = [&](Vec a, Vec b) {
      Vec ab = b - a, ap = p - a;
      double t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0, 1.0);
      return Length(p - Vec{a.x + ab.x * t, a.y + ab.y * t}) < 4.5;
    };
    const bool mark = nearSegment({17, 33}, {28, 21}) || nearSegment({28, 21}, {47, 43});
    return Sample{mark ? 1.0 : 0.2, 1.0};
  });
  return pic;
}

// A chevron pointing right, or left when mirrored.
Picture Arrow(bool left) {
  Picture pic(64, 96);
  pic.Paint([left](Vec p) {
    if (left) p.x = 64 - p.x;
    const bool outer = InTriangle(p, {8, 6}, {8, 90}, {58, 48});
    const bool notch = InTriangle(p, {8, 26}, {8, 70}, {32, 48});
    return Covered(outer && !notch, 1.0);
  });
  return pic;
}

// "Nothing": a ring struck through, for the empty choice of an accessory.
Picture None() {
  Picture pic(96, 96);
  pic.Paint([](Vec p) {
    const double d = Circle(p, {48, 48}, 40);
    Vec q = p - Vec{48, 48};
    const double across = std::abs(q.x - q.y) / std::numbers::sqrt2;
    return Covered((d < 0 && d > -8) || (d < 0 && across < 4), 1.0);
  });
  return pic;
}

// Weapon icons for the HUD: a dark round badge with the weapon's side view in white.
Picture WeaponBadge(const std::function<bool(Vec)>& weapon) {
  Picture pic(128, 128);
  pic.Paint([&](Vec p) {
    double d = Circle(p, {64, 64}, 62);
    if (d > 0) return Sample{};
    if (weapon(p)) return Sample{1.0, 1.0};
    return Sample{d > -4 ? 0.9 : 0.2, 0.85};
  });
  return pic;
}

// A clenched fist seen from the side: the knuckles' rounded block, the thumb across it and the
// wrist below.
Picture WeaponFist() {
  return WeaponBadge([](Vec p) {
    bool knuckles = RoundedBox(p, {64, 72}, {30, 22}, 12) < 0;
    bool thumb = RoundedBox(p, {58, 56}, {22, 8}, 7) < 0;
    bool wrist = RoundedBox(p, {70, 38}, {16, 14}, 4) < 0;
    bool gap = std::abs(p.y - 72) < 1.5 && p.x > 40 && p.x < 92;  // between the fingers' rows
    return (knuckles && !gap) || thumb || wrist;
  });
}

// A rifle: a long barrel, the body with its magazine, and the stock, pointing right.
Picture WeaponRifle() {
  return WeaponBadge([](Vec p) {
    bool barrel = RoundedBox(p, {88, 70}, {26, 3.5}, 1.5) < 0;
    bool body = RoundedBox(p, {56, 66}, {18, 8}, 2) < 0;
    bool magazine = InTriangle(p, {58, 60}, {68, 60}, {62, 40}) || InTriangle(p, {58, 60}, {62, 40}, {53, 42});
    bool grip = InTriangle(p, {40, 60}, {48, 60}, {38, 44});
    bool stock = InTriangle(p, {40, 72}, {40, 60}, {14, 56}) || InTriangle(p, {40, 72}, {14, 56}, {14, 68});
    return barrel || body || magazine || grip || stock;
  });
}

// A pistol: the slide over the barrel and the slanted grip, pointing right.
Picture WeaponPistol() {
  return WeaponBadge([](Vec p) {
    bool slide = RoundedBox(p, {66, 74}, {28, 9}, 3) < 0;
    bool grip = InTriangle(p, {42, 66}, {60, 66}, {50, 32}) || InTriangle(p, {42, 66}, {50, 32}, {34, 36});
    bool guard = Circle(p, {60, 62}, 9) < 0 && Circle(p, {60, 62}, 5) > 0 && p.y < 66;
    return slide || grip || guard;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sprite_gen <folder>\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::pair<const char*, Picture> sprites[] = {
      {"rounded", Rounded()},
      {"level-tile", LevelTile()},
      {"lock", Lock()},
      {"star", Star()},
      {"city-skyline", CitySkyline()},
      {"video", Video()},
      {"play", Play()},
      {"close", Close()},
      {"coin", Coin()},
      {"check", Check()},
      {"arrow-right", Arrow(false)},
      {"arrow-left", Arrow(true)},
      {"none", None()},
      {"weapon-fist", WeaponFist()},
      {"weapon-rifle", WeaponRifle()},
      {"weapon-pistol", WeaponPistol()},
  };
  for (const auto& [name, picture] : sprites) {
    std::filesystem::path file = folder / (std::string(name) + ".png");
    if (!picture.Write(file)) {
      std::fprintf(stderr, "sprite_gen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%s: %dx%d\n", file.string().c_str(), picture.width(), picture.height());
  }
  return 0;
}
