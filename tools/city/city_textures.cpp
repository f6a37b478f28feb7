/*
 * Paints the city's textures pixel by pixel from formulas and fixed seeds, and saves them as PNG
 * files. WriteTextures calls one drawing function per picture; each returns a Picture, whose Write
 * turns it into bytes. Later strokes cover earlier ones, so the order of steps decides what shows.
 * Hash and Noise depend only on their arguments, but a Random hands out its draws in sequence, so
 * adding or moving a draw changes what is painted after it.
 */
#include "tools/city/city_textures.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/city/city_random.h"

namespace city {

// Counts swatches from the top left, four to a row, and flips the row because v runs upwards.
// kSignalRed is 9, so column 1 and row 2: u = 1.5 / 4 = 0.375 and v = 1 - 2.5 / 4 = 0.375. Props
// has to paint the swatches in the same layout.
dvec2 tiles::SwatchUv(Swatch swatch) {
  int k = static_cast<int>(swatch);
  return {(k % 4 + 0.5) / 4.0, 1.0 - (k / 4 + 0.5) / 4.0};
}

namespace {

using Colour = glm::dvec3;

Colour Rgb(int r, int g, int b) { return Colour(r, g, b) / 255.0; }

// A deterministic value noise in [0, 1) per integer lattice point.
double Hash(int x, int y, std::uint32_t salt) {
  // Unsigned arithmetic wraps by definition, so large products and negative coordinates are fine;
  // the same overflow in int would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / 16777216.0;
}

// Smooth noise with a feature size of `cell` pixels, wrapping every `period` cells.
double Noise(double x, double y, double cell, int period, std::uint32_t salt) {
  double fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  // Easing with zero slope at both ends leaves no creases along the lattice lines.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // The double modulo brings negative indices into 0 to period - 1, so period must be at least 1.
  // Noise repeats without a seam when cell * period equals the picture's size: with cell 16 and
  // period 8, x = 128 reads the same lattice column as x = 0.
  auto at = [&](int a, int b) { return Hash(((a % period) + period) % period, ((b % period) + period) % period, salt); };
  double top = at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx;
  double bottom = at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

// Pixels with y up from the bottom row, as uv (0, 0) is the bottom-left of a texture.
class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), rgb_(width * height, Colour(1)) {}
  int width() const { return width_; }
  int height() const { return height_; }

  // Coordinates wrap on both axes, so a shape drawn over one edge continues at the opposite one.
  Colour& at(int x, int y) { return rgb_[Wrap(y, height_) * width_ + Wrap(x, width_)]; }
  void Fill(int x0, int y0, int x1, int y1, const Colour& c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) at(x, y) = c;
  }
  template <class F>
  void Each(F&& shade) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) at(x, y) = shade(x, y, at(x, y));
  }
  // Grain over everything, so flat areas do not look printed.
  void Grain(double amount, double cell, std::uint32_t salt) {
    int period = static_cast<int>(std::max(1.0, width_ / cell));
    Each([&](int x, int y, Colour c) {
      double n = Noise(x, y, cell, period, salt) * 0.6 + Hash(x, y, salt + 1) * 0.4;
      // n is centred on a half, so the overall brightness holds: an amount of 0.12 scales pixels
      // by 0.94 to 1.06.
      return c * (1 + (n - 0.5) * amount);
    });
  }
  void Write(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(rgb_.size() * 3);
    // PNG rows run top to bottom.
    for (int y = height_ - 1; y >= 0; --y)
      for (int x = 0; x < width_; ++x) {
        // Shading can push a channel past 1, which would not fit in a byte.
        Colour c = glm::clamp(rgb_[y * width_ + x], 0.0, 1.0);
        for (int k = 0; k < 3; ++k) bytes.push_back(static_cast<std::uint8_t>(std::lround(c[k] * 255)));
      }
    // Rows are packed without padding, hence a stride of width * 3 bytes. A result of 0 means the
    // write failed.
    if (!stbi_write_png(path.string().c_str(), width_, height_, 3, bytes.data(), width_ * 3))
      throw std::runtime_error("cannot write " + path.string());
  }

 private:
  static int Wrap(int v, int n) { return ((v % n) + n) % n; }
  int width_, height_;
  std::vector<Colour> rgb_;
};

// A window: dark glass with a sky reflection towards the top, sometimes lit from inside.
void Window(Picture& p, int x0, int y0, int x1, int y1, bool lit, const Colour& frame, Random& random) {
  p.Fill(x0 - 2, y0 - 2, x1 + 2, y1 + 2, frame);
  Colour glassLow = Rgb(38, 52, 66), glassHigh = Rgb(120, 150, 172);
  Colour warm = Rgb(236, 206, 140);
  // The share of the window's height that a blind covers from the top. At 0 the test against 1 -
  // blind never holds, since t ends at 1.
  double blind = random.Chance(0.3) ? random.Range(0.2, 0.7) : 0;
  for (int y = y0; y < y1; ++y) {
    double t = static_cast<double>(y - y0) / std::max(1, y1 - y0 - 1);
    for (int x = x0; x < x1; ++x) {
      Colour c = glm::mix(glassLow, glassHigh, t * t);
      if (lit) c = glm::mix(warm, Rgb(250, 236, 190), t * 0.5);
      if (t > 1 - blind) c = glm::mix(c, Rgb(210, 204, 190), 0.8);
      p.at(x, y) = c;
    }
  }
  // A mullion down the middle.
  int mid = (x0 + x1) / 2;
  p.Fill(mid - 1, y0, mid + 1, y1, frame);
}

// windowWidth and windowHeight are fractions of a 64 px bay and storey. With 0.5 and 0.55 the
// windows are 32 by 35 px, and the first starts at x0 = 16 and y0 = 14 + 4 = 18.
Picture Facade(Colour wall, Colour frame, double windowWidth, double windowHeight, bool bricks,
               std::uint32_t seed) {
  constexpr int kBay = 64, kFloor = 64;
  Picture p(kBay * tiles::kFacadeBays, kFloor * tiles::kFacadeStoreys);
  Random random(seed);
  p.Fill(0, 0, p.width(), p.height(), wall);
  if (bricks) {
    // Courses of bricks: a darker mortar line every 4 px, joints staggered.
    p.Each([&](int x, int y, Colour c) {
      int course = y / 4;
      // Odd courses shift by half a 12 px brick: course 0 has joints at x = 0, 12, 24 and course 1
      // at 6, 18, 30.
      bool mortar = y % 4 == 0 || (x + (course % 2) * 6) % 12 == 0;
      double shade = 0.9 + 0.2 * Hash(x / 12, course, seed);
      return mortar ? c * 0.75 : c * shade;
    });
  }
  // Runs before the windows are drawn, so it roughens the wall but leaves glass and frames smooth.
  p.Grain(0.12, 8, seed + 7);
  for (int f = 0; f < tiles::kFacadeStoreys; ++f) {
    // A floor band under each row of windows.
    p.Fill(0, f * kFloor, p.width(), f * kFloor + 5, wall * 0.82);
    for (int b = 0; b < tiles::kFacadeBays; ++b) {
      int w = static_cast<int>(kBay * windowWidth), h = static_cast<int>(kFloor * windowHeight);
      int x0 = b * kBay + (kBay - w) / 2, y0 = f * kFloor + (kFloor - h) / 2 + 4;
      Window(p, x0, y0, x0 + w, y0 + h, random.Chance(0.12), frame, random);
      // Sill.
      p.Fill(x0 - 3, y0 - 4, x0 + w + 3, y0 - 1, wall * 1.15);
    }
  }
  return p;
}

Picture GlassFacade(std::uint32_t seed) {
  constexpr int kBay = 64, kFloor = 64;
  Picture p(kBay * tiles::kFacadeBays, kFloor * tiles::kFacadeStoreys);
  Random random(seed);
  Colour mullion = Rgb(150, 160, 168), spandrel = Rgb(58, 70, 82);
  for (int f = 0; f < tiles::kFacadeStoreys; ++f) {
    for (int b = 0; b < tiles::kFacadeBays; ++b) {
      bool lit = random.Chance(0.1);
      for (int y = 0; y < kFloor; ++y) {
        double t = static_cast<double>(y) / kFloor;
        for (int x = 0; x < kBay; ++x) {
          // Sky reflected in the panes, brighter towards each pane's top.
          Colour c = glm::mix(Rgb(52, 78, 100), Rgb(132, 164, 190), t * 0.8);
          if (lit) c = glm::mix(c, Rgb(230, 214, 160), 0.55);
          // From here on the last matching rule wins. Testing the spandrel after the mullions
          // would paint over the uprights.
          if (y < 12) c = spandrel;
          if (x < 3 || x >= kBay - 3 || (x >= kBay / 2 - 1 && x <= kBay / 2)) c = mullion;
          if (y < 2 || (y >= 12 && y < 14)) c = mullion;
          p.at(b * kBay + x, f * kFloor + y) = c;
        }
      }
    }
  }
  p.Grain(0.06, 16, seed + 3);
  return p;
}

Picture Shopfront(std::uint32_t seed) {
  // Two shops, 4 m apiece, on a 4.5 m ground floor: 32 px a metre.
  Picture p(256, 144);
  Random random(seed);
  p.Fill(0, 0, 256, 144, Rgb(88, 84, 80));
  p.Grain(0.1, 6, seed);
  const Colour awnings[] = {Rgb(150, 52, 44), Rgb(44, 92, 130), Rgb(54, 116, 70), Rgb(180, 140, 50)};
  for (int s = 0; s < 2; ++s) {
    int x0 = s * 128;
    // Display window and door.
    Window(p, x0 + 10, 10, x0 + 84, 92, random.Chance(0.6), Rgb(40, 40, 42), random);
    p.Fill(x0 + 92, 4, x0 + 118, 96, Rgb(40, 40, 42));
    p.Fill(x0 + 95, 6, x0 + 115, 92, Rgb(70, 90, 104));
    // Awning and the sign band above it.
    Colour awning = awnings[random.Int(0, 3)];
    for (int y = 96; y < 112; ++y)
      for (int x = x0 + 4; x < x0 + 124; ++x) p.at(x, y) = ((x / 8) % 2) ? awning : awning * 1.3;
    p.Fill(x0 + 8, 118, x0 + 120, 136, Rgb(230, 226, 214));
    // A bar of varying length on the sign band. Starting at 20 and at most 90 long, it ends by
    // 110, inside the band's end at 120.
    p.Fill(x0 + 20, 124, x0 + 20 + random.Int(40, 90), 130, awning * 0.7);
  }
  return p;
}

Picture Road() {
  // 1024 px across the columns, 512 px along 12 m.
  Picture p(1024, 512);
  p.Fill(0, 0, 1024, 512, Rgb(62, 64, 68));
  p.Grain(0.18, 3, 11);
  // 409.6 px over 14 m is about 29.26 px a metre. The street's 204.8 px over 7 m gives the same
  // scale, so across serves both columns.
  const double pxPerMetre = 1024 * (tiles::kAvenue.u1 - tiles::kAvenue.u0) / 14.0;
  const double pxPerMetreAlong = 512 / tiles::kRoadRepeat;
  Colour white = Rgb(226, 226, 220), yellow = Rgb(222, 176, 60);
  auto across = [&](tiles::Column col, double metres) {
    return static_cast<int>(col.u0 * 1024 + metres * pxPerMetre);
  };
  auto line = [&](int x, int halfWidth, const Colour& c, bool dashed) {
    for (int y = 0; y < 512; ++y) {
      // One dash per picture: 3 m is about 128 of the 512 rows, leaving a 9 m gap before the
      // texture repeats.
      if (dashed && y > static_cast<int>(3 * pxPerMetreAlong)) continue;
      for (int dx = -halfWidth; dx < halfWidth; ++dx) p.at(x + dx, y) = c * (0.92 + 0.08 * Hash(x + dx, y, 5));
    }
  };
  // Avenue: edge lines, dashed lane lines, a double yellow centre line.
  line(across(tiles::kAvenue, 0.25), 3, white, false);
  line(across(tiles::kAvenue, 13.75), 3, white, false);
  line(across(tiles::kAvenue, 3.5), 2, white, true);
  line(across(tiles::kAvenue, 10.5), 2, white, true);
  line(across(tiles::kAvenue, 6.85), 2, yellow, false);
  line(across(tiles::kAvenue, 7.15), 2, yellow, false);
  // Street: edge lines and one dashed centre line.
  line(across(tiles::kStreet, 0.25), 3, white, false);
  line(across(tiles::kStreet, 6.75), 3, white, false);
  line(across(tiles::kStreet, 3.5), 2, white, true);
  // Crossing: bars along the road (v), one pair every kZebraPeriod metres.
  int z0 = static_cast<int>(tiles::kZebra.u0 * 1024) + 6, z1 = static_cast<int>(tiles::kZebra.u1 * 1024) - 6;
  // About 42.7 px, of which the first half is painted. kRoadRepeat has to be a whole multiple of
  // kZebraPeriod, or the stripes would break where the picture repeats.
  double periodPx = 512 / tiles::kRoadRepeat * tiles::kZebraPeriod;
  for (int y = 0; y < 512; ++y) {
    if (std::fmod(y, periodPx) > periodPx / 2) continue;
    for (int x = z0; x < z1; ++x) p.at(x, y) = white * (0.9 + 0.1 * Hash(x, y, 9));
  }
  return p;
}

// Joints take only the first 2 px of each slab, so neighbouring tiles do not double them. size
// should be a multiple of slab: 128 / 32 gives four whole slabs a side.
Picture Tiled(Colour base, Colour joint, int size, int slab, double grain, std::uint32_t seed) {
  Picture p(size, size);
  p.Each([&](int x, int y, Colour) {
    double shade = 0.94 + 0.12 * Hash(x / slab, y / slab, seed);
    return (x % slab < 2 || y % slab < 2) ? joint : base * shade;
  });
  p.Grain(grain, 4, seed + 1);
  return p;
}

Picture Grass() {
  Picture p(128, 128);
  p.Each([](int x, int y, Colour) {
    // The weights add up to 1, which keeps n within the mix. Both noise layers span 128 px (16 * 8
    // and 4 * 32), so they repeat without a seam.
    double n = Noise(x, y, 16, 8, 21) * 0.6 + Noise(x, y, 4, 32, 22) * 0.25 + Hash(x, y, 23) * 0.15;
    return glm::mix(Rgb(70, 104, 52), Rgb(112, 146, 72), n);
  });
  return p;
}

Picture Water() {
  Picture p(128, 128);
  p.Each([](int x, int y, Colour) {
    // Tripling y squeezes the first layer to features 12 px wide and 4 px tall.
    double ripple = Noise(x, y * 3, 12, 32, 31) * 0.7 + Noise(x, y, 5, 26, 32) * 0.3;
    return glm::mix(Rgb(40, 70, 88), Rgb(96, 134, 150), ripple * ripple);
  });
  return p;
}

Picture Roof() {
  Picture p(128, 128);
  p.Fill(0, 0, 128, 128, Rgb(112, 110, 106));
  p.Grain(0.3, 2, 41);
  return p;
}

Picture Props() {
  Picture p(64, 64);
  // Listed in the order of tiles::Swatch; moving an entry in only one of them gives meshes the
  // wrong colour.
  const Colour swatches[] = {
      Rgb(64, 68, 74),   Rgb(255, 236, 180), Rgb(132, 92, 56),  Rgb(92, 70, 50),
      Rgb(52, 96, 48),   Rgb(88, 138, 62),   Rgb(32, 108, 70),  Rgb(232, 232, 226),
      Rgb(26, 26, 28),   Rgb(220, 40, 30),   Rgb(240, 170, 30), Rgb(40, 200, 90),
      Rgb(168, 162, 150), Rgb(140, 108, 60), Rgb(170, 60, 50),  Rgb(36, 36, 38)};
  for (int k = 0; k < 16; ++k) {
    int x0 = (k % 4) * 16, y0 = 48 - (k / 4) * 16;
    p.Fill(x0, y0, x0 + 16, y0 + 16, swatches[k]);
  }
  return p;
}

}  // namespace

// A failed write throws, so the pictures after it are not drawn while those already written stay
// on disk.
void WriteTextures(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  Facade(Rgb(150, 84, 64), Rgb(226, 220, 206), 0.5, 0.55, true, 101).Write(folder / "FacadeBrick.png");
  Facade(Rgb(172, 168, 160), Rgb(70, 72, 76), 0.66, 0.6, false, 102).Write(folder / "FacadeConcrete.png");
  GlassFacade(103).Write(folder / "FacadeGlass.png");
  Shopfront(104).Write(folder / "Shopfront.png");
  Road().Write(folder / "Road.png");
  Tiled(Rgb(168, 164, 156), Rgb(126, 122, 116), 128, 32, 0.1, 105).Write(folder / "Pavement.png");
  Grass().Write(folder / "Grass.png");
  Water().Write(folder / "Water.png");
  Roof().Write(folder / "Roof.png");
  Props().Write(folder / "Props.png");
}

}  // namespace city
