// Saving and loading the progress and shop files, whole path: encoding, atomic write (with its
// fsyncs), read and decoding, in a temporary folder ($TMPDIR or /tmp). The in-memory codec
// alone is measured beside them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/log.h"
#include "game/mission/level_data.h"
#include "game/shop/shop_data.h"

namespace {

// Owns a fresh folder for the length of its life and deletes it with its contents. path_ stays
// empty when the folder could not be made, and the destructor then deletes nothing.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the trailing X characters inside this string, so it must be a writable
    // buffer, and it names the real folder only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "save_files_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Made on the first call and shared by the save and load benchmarks; as a function-local static it
// is removed at normal program exit.
const std::filesystem::path& Folder() {
  static const TempFolder folder;
  return folder.Path();
}

// A player halfway through: with 100 levels, levels 0 to 49 have 3 stars and levels 0 to 50 are
// unlocked, so level 50 is open with no stars yet.
LevelData Progress(int levels) {
  std::vector<std::int32_t> stars(levels);
  std::vector<bool> unlocked(levels);
  for (int i = 0; i < levels; ++i) {
    stars[i] = i < levels / 2 ? 3 : 0;
    unlocked[i] = i <= levels / 2;
  }
  return LevelData(std::move(stars), 0, std::move(unlocked), false);
}

// Spreads the values evenly so that the items differ. With 10 items, item 5 has f = 0.5 and gets
// 5000, 0.5, 0.65, 0.55 and 0.5; only item 0 has its first flag set.
ShopUpgradeSystem::ShopData Shop(int items) {
  ShopUpgradeSystem::ShopData shop;
  for (int i = 0; i < items; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(items);
    shop.shopItems.push_back({i == 0, 1000 * i, 0.1f + f * 0.8f, 0.35f + f * 0.6f, 0.2f + f * 0.7f, f});
  }
  return shop;
}

void ProgressSave(benchmark::State& state) {
  const std::filesystem::path path = Folder() / "1_CityMissions.dat";
  const LevelData data = Progress(100);
  for (auto _ : state) {
    if (hc::Status saved = SaveLevelData(path, data); !saved) state.SkipWithError(saved.Message().c_str());
  }
}

// Writes its own file first, so it can run without ProgressSave; that write lies outside the timed
// loop.
void ProgressLoad(benchmark::State& state) {
  const std::filesystem::path path = Folder() / "1_CityMissions.dat";
  if (!SaveLevelData(path, Progress(100))) state.SkipWithError("cannot write the progress file");
  for (auto _ : state) {
    hc::Result<LevelData> loaded = LoadLevelData(path);
    if (!loaded) state.SkipWithError(loaded.Error().c_str());
    benchmark::DoNotOptimize(loaded);
  }
}

// Uses the same data as ProgressSave but no file, so the gap between the two is the cost of the
// write.
void ProgressEncode(benchmark::State& state) {
  const LevelData data = Progress(100);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeLevelData(data));
}

void ProgressDecode(benchmark::State& state) {
  const std::string bytes = EncodeLevelData(Progress(100));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeLevelData(bytes));
}

// The game's log is switched off while it plays; its lines are not part of the cost.
void ShopSave(benchmark::State& state) {
  hc::log::SetEnabled(false);
  const ShopUpgradeSystem::ShopDataFile file(Folder());
  const ShopUpgradeSystem::ShopData shop = Shop(10);
  for (auto _ : state) {
    if (hc::Status saved = file.SaveData(shop); !saved) state.SkipWithError(saved.Message().c_str());
  }
}

void ShopLoad(benchmark::State& state) {
  hc::log::SetEnabled(false);
  const ShopUpgradeSystem::ShopDataFile file(Folder());
  if (!file.SaveData(Shop(10))) state.SkipWithError("cannot write the shop file");
  ShopUpgradeSystem::ShopData shop;
  for (auto _ : state) {
    if (hc::Status loaded = file.LoadData(shop); !loaded) state.SkipWithError(loaded.Message().c_str());
  }
}

void ShopToJson(benchmark::State& state) {
  const ShopUpgradeSystem::ShopData shop = Shop(10);
  for (auto _ : state) benchmark::DoNotOptimize(ShopUpgradeSystem::ShopDataToJson(shop));
}

void ShopFromJson(benchmark::State& state) {
  // The text is encoded once before the loop, so only the decoding is timed.
  const std::string json = ShopUpgradeSystem::ShopDataToJson(Shop(10)).Value();
  for (auto _ : state) benchmark::DoNotOptimize(ShopUpgradeSystem::ShopDataFromJson(json));
}

}  // namespace

// The sizes in these names are plain text: they have to be changed together with the Progress(100)
// and Shop(10) calls above.
BENCHMARK(ProgressSave)->Name("progress_100_levels/encode_and_save")->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressLoad)->Name("progress_100_levels/load_and_decode")->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressEncode)->Name("progress_100_levels/encode_only")->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressDecode)->Name("progress_100_levels/decode_only")->Unit(benchmark::kMicrosecond);
BENCHMARK(ShopSave)->Name("shop_10_items/encode_and_save")->Unit(benchmark::kMicrosecond);
BENCHMARK(ShopLoad)->Name("shop_10_items/load_and_decode")->Unit(benchmark::kMicrosecond);
BENCHMARK(ShopToJson)->Name("shop_10_items/encode_only")->Unit(benchmark::kMicrosecond);
BENCHMARK(ShopFromJson)->Name("shop_10_items/decode_only")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
