/*
 * Finds clips by asset name, loading WAV files on first use. Find tries added clips first, then
 * loaded files, then the disk, and remembers what failed so that it is neither read nor logged
 * again. The maps own the clips, and callers get plain pointers.
 */
#include "engine/audio/clip_library.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/audio/wav_reader.h"
#include "engine/core/engine.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {

struct Library {
  std::map<std::string, std::unique_ptr<AudioClip>> added;
  // Loaded files by full path, so that another assets root gets its own clips.
  std::map<std::string, std::unique_ptr<AudioClip>> files;
  // Holds both refused asset names and the full paths of files that failed.
  std::set<std::string> failed;
};

Library& Get() { return CurrentService<Library>(); }

// Accepts "sounds/a.wav" but not "", "/a.wav" or "sounds/../a.wav".
bool IsAssetName(const std::string& name) {
  std::filesystem::path p(name);
  if (name.empty() || p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

AudioClip* ClipLibrary::Find(const std::string& assetName) {
  Library& lib = Get();
  // Looked up before the name check, so an added clip may have a name that no file could.
  if (auto it = lib.added.find(assetName); it != lib.added.end()) return it->second.get();
  if (!IsAssetName(assetName)) {
    if (lib.failed.insert(assetName).second)
      log::EngineError("sound \"" + assetName +
                       "\" is not a name under the assets folder; no clip");
    return nullptr;
  }
  std::string path = Assets::PathOf(assetName).string();
  if (auto it = lib.files.find(path); it != lib.files.end()) return it->second.get();
  if (lib.failed.count(path)) return nullptr;

  auto fail = [&](const std::string& why) -> AudioClip* {
    lib.failed.insert(path);
    log::EngineError(why + "; no clip");
    return nullptr;
  };
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return fail(bytes.Error());
  auto pcm = DecodeWav(bytes.Value(), path);
  if (!pcm) return fail(pcm.Error());
  auto clip = std::make_unique<AudioClip>(std::filesystem::path(assetName).stem().string(),
                                          assetName, pcm.Value().channels, pcm.Value().frequency,
                                          std::move(pcm.Value().samples));
  // Taken before the move; the clip itself stays where it is when its owner changes.
  AudioClip* raw = clip.get();
  lib.files.emplace(path, std::move(clip));
  return raw;
}

AudioClip* ClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  auto& added = Get().added;
  // Makes an empty slot only for a new name. For a known name the clip passed in is destroyed on
  // return, so callers should go on with the returned pointer.
  auto [it, inserted] = added.try_emplace(clip->assetName());
  if (inserted) it->second = std::move(clip);
  return it->second.get();
}

}  // namespace hc
