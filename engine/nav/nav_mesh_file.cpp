/*
 * Packs a mesh into bytes and reads it back. The layout is the magic, the version, the build
 * settings, the grid, the tile count, each tile as its size and bytes, and last a checksum over
 * everything before it. Nothing in the stream names its fields, so DecodeNavMesh must read them in
 * the order and widths EncodeNavMesh writes; a change to either needs the other changed and a new
 * kVersion.
 */
#include "engine/nav/nav_mesh_file.h"

#include <cstring>

namespace hc {

namespace {
constexpr char kMagic[8] = {'H', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kChecksumSize = sizeof(std::uint64_t);

// The multiplication wraps at 64 bits, which is part of the hash.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

class Writer {
 public:
  template <class T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  // Writes no length; the caller puts the size in front.
  void Put(std::span<const std::uint8_t> blob) { bytes.insert(bytes.end(), blob.begin(), blob.end()); }
  std::vector<std::uint8_t> bytes;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    // Compares with what is left instead of adding to at_, which could overflow for a huge size
    // read from the file. at_ never passes the end, so the subtraction cannot wrap.
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool Get(std::size_t size, std::vector<std::uint8_t>& out) {
    if (bytes_.size() - at_ < size) return false;
    out.assign(bytes_.begin() + at_, bytes_.begin() + at_ + size);
    at_ += size;
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};
}  // namespace

std::vector<std::uint8_t> EncodeNavMesh(const NavMeshData& mesh) {
  Writer w;
  for (char c : kMagic) w.Put(c);
  w.Put(kVersion);
  const NavBuildSettings& s = mesh.settings();
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight})
    w.Put(f);
  w.Put(static_cast<std::int32_t>(s.tileSize));
  const NavTileGrid& g = mesh.grid();
  for (float f : {g.origin.x, g.origin.y, g.origin.z, g.tileWidth}) w.Put(f);
  w.Put(static_cast<std::int32_t>(g.maxTiles));
  w.Put(static_cast<std::int32_t>(g.maxPolysPerTile));
  const auto tiles = mesh.tileBlobs();
  w.Put(static_cast<std::uint32_t>(tiles.size()));
  for (const auto& tile : tiles) {
    w.Put(static_cast<std::uint32_t>(tile.size()));
    w.Put(tile);
  }
  // The hash is worked out before Put appends it, so it does not cover itself.
  w.Put(Fnv1a(w.bytes));
  return std::move(w.bytes);
}

Result<std::unique_ptr<NavMeshData>> DecodeNavMesh(std::span<const std::uint8_t> bytes,
                                                   const std::string& where) {
  using R = Result<std::unique_ptr<NavMeshData>>;
  auto fail = [&](const std::string& what) { return R::Failure(where + ": " + what); };
  // The length check also keeps the subtraction below from wrapping.
  if (bytes.size() < sizeof(kMagic) + kChecksumSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    return fail("not a navigation mesh file");
  const auto body = bytes.first(bytes.size() - kChecksumSize);
  std::uint64_t stored;
  std::memcpy(&stored, bytes.data() + body.size(), kChecksumSize);
  if (stored != Fnv1a(body)) return fail("damaged (checksum mismatch)");

  Reader r(body.subspan(sizeof(kMagic)));
  std::uint32_t version = 0;
  // If the version itself cannot be read, it stays 0 and the message says so.
  if (!r.Get(version) || version != kVersion)
    return fail("format version " + std::to_string(version) + ", expected " + std::to_string(kVersion));
  NavBuildSettings s;
  NavTileGrid g;
  std::int32_t tileSize = 0, maxTiles = 0, maxPolys = 0;
  std::uint32_t count = 0;
  bool ok = r.Get(s.agentRadius) && r.Get(s.agentHeight) && r.Get(s.agentClimb) &&
            r.Get(s.agentSlope) && r.Get(s.cellSize) && r.Get(s.cellHeight) && r.Get(tileSize) &&
            r.Get(g.origin.x) && r.Get(g.origin.y) && r.Get(g.origin.z) && r.Get(g.tileWidth) &&
            r.Get(maxTiles) && r.Get(maxPolys) && r.Get(count);
  // The count is held to the grid's slots before the vector below is sized by it.
  if (!ok || maxTiles <= 0 || maxPolys <= 0 || count > static_cast<std::uint32_t>(maxTiles))
    return fail("the header is cut short or out of range");
  s.tileSize = tileSize;
  g.maxTiles = maxTiles;
  g.maxPolysPerTile = maxPolys;
  std::vector<std::vector<std::uint8_t>> tiles(count);
  for (auto& tile : tiles) {
    std::uint32_t size = 0;
    // A size beyond the remaining bytes fails before any memory is taken for it.
    if (!r.Get(size) || !r.Get(size, tile)) return fail("a tile is cut short");
  }
  if (!r.atEnd()) return fail("unexpected bytes after the last tile");
  auto mesh = NavMeshData::Create(s, g, tiles);
  if (!mesh) return fail(mesh.Error());
  return mesh;
}

}  // namespace hc
