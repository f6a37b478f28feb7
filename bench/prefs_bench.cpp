// The cost of one preference write and one read on a store backed by a file, with the few dozen
// keys a player's store holds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/platform/prefs_store.h"

namespace {

// Holds a store on a file in its own new folder, already carrying 40 flushed keys, so each
// benchmark starts from the same state.
class StoreInTempFolder {
 public:
  StoreInTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hc-prefs-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    store_ = std::make_unique<hc::PrefsStore>(folder_ / "prefs.sqlite");
    for (int i = 0; i < 40; ++i) store_->SetInt("key" + std::to_string(i), i);
    store_->Flush();
  }
  ~StoreInTempFolder() {
    // The store is destroyed before its folder is deleted, and the error_code overload then keeps
    // a failed delete from throwing out of the destructor.
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  hc::PrefsStore& Store() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<hc::PrefsStore> store_;
};

void BM_PrefsSetIntThenFlush(benchmark::State& state) {
  StoreInTempFolder temp;
  int coins = 0;
  for (auto _ : state) {
    // The count goes up each time, so no iteration writes the value already stored.
    temp.Store().SetInt("Coins", ++coins);
    benchmark::DoNotOptimize(temp.Store().Flush());
  }
}
BENCHMARK(BM_PrefsSetIntThenFlush)->Unit(benchmark::kMicrosecond);

// There is no Flush inside the loop: beside the benchmark above, this shows what SetInt costs
// alone.
void BM_PrefsSetInt(benchmark::State& state) {
  StoreInTempFolder temp;
  int coins = 0;
  for (auto _ : state) temp.Store().SetInt("Coins", ++coins);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
  StoreInTempFolder temp;
  temp.Store().SetInt("Coins", 500);
  for (auto _ : state) benchmark::DoNotOptimize(temp.Store().GetInt("Coins"));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace

BENCHMARK_MAIN();
