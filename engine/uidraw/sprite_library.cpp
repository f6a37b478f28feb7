/*
 * Maps sprite names to painter textures and finds a picture's proportions from the first 24 bytes
 * of its PNG, without decoding it. Both lookups accept only plain names, which are then placed
 * under the sprites folder. They share one SpriteFacts service, so a bad name is logged once and a
 * file is read once, whether or not that read succeeded.
 */
#include "engine/uidraw/sprite_library.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {

// What the engine learned about sprite files: proportions by path, names already reported.
struct SpriteFacts {
  // A stored nullopt means the file was tried and failed, which differs from having no entry.
  std::map<std::filesystem::path, std::optional<float>> aspects;
  std::set<std::string> reported;
};

// PNG stores numbers with the highest byte first: 00 00 01 2C gives 256 + 44 = 300. Widening each
// byte before the shift keeps a large first byte out of the sign bit of int.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// A PNG starts with its signature and then the IHDR chunk: length, "IHDR", width, height.
std::optional<float> ReadPngAspect(const std::filesystem::path& file) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return std::nullopt;
  // Eight signature bytes and a four-byte length come first, so the chunk type is at 12, the width
  // at 16 and the height at 20.
  if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
  std::uint32_t w = BigEndian32(&head[16]);
  std::uint32_t h = BigEndian32(&head[20]);
  if (w == 0 || h == 0) return std::nullopt;
  return static_cast<float>(w) / static_cast<float>(h);
}

}  // namespace

std::string SpriteLibrary::TextureOf(const std::string& sprite) {
  if (Assets::IsPlainName(sprite)) return "sprites/" + sprite + ".png";
  if (CurrentService<SpriteFacts>().reported.insert(sprite).second)
    log::EngineError("sprite \"" + sprite +
                     "\" is not a plain file name in textures/sprites/; it is drawn as a plain "
                     "rectangle");
  return {};
}

std::optional<float> SpriteLibrary::AspectOf(const std::string& sprite) {
  if (!Assets::IsPlainName(sprite)) return std::nullopt;
  // Keyed by the whole path: tests point the assets root elsewhere.
  std::filesystem::path file = Assets::PathOf("textures/sprites/" + sprite + ".png");
  auto& known = CurrentService<SpriteFacts>().aspects;
  if (auto it = known.find(file); it != known.end()) return it->second;
  std::optional<float> aspect = ReadPngAspect(file);
  if (!aspect)
    log::EngineError(file.string() +
                     ": not a readable PNG, so the sprite's proportions are unknown; it is "
                     "stretched over its rectangle");
  known.emplace(file, aspect);
  return aspect;
}

}  // namespace hc
