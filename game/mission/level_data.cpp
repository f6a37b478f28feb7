/*
 * Converts level progress to and from the .NET binary serialization format and keeps it in a file
 * named after the mode. Saving encodes the whole record in memory before it writes the file.
 * Loading reads the bytes, decodes them and reports a problem as a failed result. Encoder and
 * decoder each spell out the member names and types, so a change on one side has to be made on the
 * other.
 */
#include "game/mission/level_data.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <array>

#include "engine/platform/file_io.h"
#include "engine/platform/nrbf_reader.h"
#include "engine/platform/nrbf_writer.h"

namespace {

namespace nrbf = hc::nrbf;

// Ids by which the records refer to each other: the root holds the two array ids as references,
// and the arrays follow under the same ids.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kStarsId = 3;
constexpr std::int32_t kLevelsId = 4;

// The values in the record carry no names, so EncodeLevelData must write them in exactly this
// order and with these types.
constexpr std::array<nrbf::MemberDecl, 4> kMembers{{
    {"Stars", nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Int32},
    {"highScore", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32},
    {"Levels", nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Boolean},
    {"IsGameStartedFirstTime", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Boolean},
}};

// Reads the members of the root LevelData record, failing with the record's offset.
class MemberReader {
 public:
  MemberReader(const nrbf::Graph& graph, const nrbf::ClassObject& root, std::size_t offset)
      : graph_(graph), root_(root), offset_(offset) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  template <typename T>
  T Scalar(std::string_view name, nrbf::PrimitiveType type) {
    const nrbf::Value* value = Find(name);
    if (value == nullptr) return T{};
    const auto* primitive = std::get_if<nrbf::Primitive>(value);
    // Checked first because std::get below would throw if the value held another type.
    if (primitive == nullptr || primitive->type != type) {
      Fail(fmt::format("member '{}' is not a single primitive of the expected type", name));
      return T{};
    }
    return std::get<T>(primitive->value);
  }

  template <typename T>
  std::vector<T> Array(std::string_view name, nrbf::PrimitiveType type) {
    const nrbf::Value* value = Find(name);
    // A null array reads as empty, not as an error; a missing member has already been recorded by
    // Find.
    if (value == nullptr || std::holds_alternative<nrbf::Null>(*value)) return {};
    const auto* ref = std::get_if<nrbf::Reference>(value);
    const nrbf::Object* target = ref != nullptr ? graph_.Find(ref->id) : nullptr;
    const auto* array = target != nullptr ? std::get_if<nrbf::PrimitiveArray>(&target->body) : nullptr;
    if (array == nullptr || array->type != type) {
      Fail(fmt::format("member '{}' is not an array of the expected primitive type", name));
      return {};
    }
    return std::get<std::vector<T>>(array->elements);
  }

 private:
  const nrbf::Value* Find(std::string_view name) {
    // After a failure no more members are looked up, so the error reported is the first one.
    if (Failed()) return nullptr;
    const nrbf::Value* value = root_.Member(name);
    if (value == nullptr) Fail(fmt::format("LevelData has no member '{}'", name));
    return value;
  }

  void Fail(std::string what) { error_ = fmt::format("byte {}: {}", offset_, what); }

  const nrbf::Graph& graph_;
  const nrbf::ClassObject& root_;
  std::size_t offset_;
  std::string error_;
};

}  // namespace

std::string EncodeLevelData(const LevelData& data) {
  nrbf::Writer out;
  out.SerializationHeader(kRootId);
  out.BinaryLibrary(kLibraryId, kLevelDataLibrary);
  out.ClassWithMembersAndTypes(kRootId, "LevelData", kMembers, kLibraryId);
  out.MemberReference(kStarsId);
  out.Int32(data.getHighScore());
  out.MemberReference(kLevelsId);
  out.Boolean(data.getIsGameStartedFirstTime());
  out.ArraySinglePrimitive(kStarsId, data.getStars());
  out.ArraySinglePrimitive(kLevelsId, data.getLevels());
  out.MessageEnd();
  return out.Take();
}

hc::Result<LevelData> DecodeLevelData(std::string_view bytes) {
  using Decoded = hc::Result<LevelData>;
  hc::Result<nrbf::Graph> graph = nrbf::Read(bytes);
  if (!graph) return Decoded::Failure(graph.Error());
  hc::Result<const nrbf::ClassObject*> root = graph.Value().RootClass("LevelData");
  if (!root) return Decoded::Failure(root.Error());

  // The reader keeps references into the graph, which therefore has to outlive it. Members are
  // read without checks in between, because one Failed call after the last read covers them all
  // and the partly filled data is dropped.
  MemberReader members(graph.Value(), *root.Value(), graph.Value().Root()->offset);
  LevelData data;
  data.setStars(members.Array<std::int32_t>("Stars", nrbf::PrimitiveType::Int32));
  data.setHighScore(members.Scalar<std::int32_t>("highScore", nrbf::PrimitiveType::Int32));
  data.setLevels(members.Array<bool>("Levels", nrbf::PrimitiveType::Boolean));
  data.setIsGameStartedFirstTime(members.Scalar<bool>("IsGameStartedFirstTime", nrbf::PrimitiveType::Boolean));
  if (members.Failed()) return Decoded::Failure(members.Error());
  return data;
}

// Separators and ".." are refused because the mode becomes a file name inside dataFolder; "a..b"
// is refused too, as the two dots count anywhere in the name.
std::optional<std::filesystem::path> LevelDataPath(const std::filesystem::path& dataFolder, std::string_view mode) {
  if (mode.size() > kLongestModeName || mode.find_first_of("/\\") != std::string_view::npos || mode.find("..") != std::string_view::npos)
    return std::nullopt;
  for (char c : mode) {
    // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed and would count
    // as a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  return dataFolder / (std::string(mode) + ".dat");
}

hc::Status SaveLevelData(const std::filesystem::path& path, const LevelData& data) {
  return hc::WriteFileAtomic(path, EncodeLevelData(data));
}

hc::Result<LevelData> LoadLevelData(const std::filesystem::path& path) {
  using Loaded = hc::Result<LevelData>;
  hc::Result<std::vector<std::uint8_t>> bytes = hc::ReadBinaryFile(path);
  if (!bytes) return Loaded::Failure(bytes.Error());
  const std::vector<std::uint8_t>& raw = bytes.Value();
  hc::Result<LevelData> data =
      DecodeLevelData(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
  // A read error is passed on unchanged above; a decoding error knows nothing of the file, so the
  // path is added here.
  if (!data) return Loaded::Failure(fmt::format("{} is not a progress file: {}", path, data.Error()));
  return data;
}
