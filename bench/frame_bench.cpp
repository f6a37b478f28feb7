// One engine frame over many components with empty updates: the engine's own per-component cost.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

class EmptyUpdate : public hc::Component {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

class NoCallbacks : public hc::Component {};

template <class T>
void FrameOver(benchmark::State& state) {
  hc::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) hc::GameObject::Create("c")->AddComponent<T>();
  engine.Frame(1 / 60.0f);
  for (auto _ : state) engine.Frame(1 / 60.0f);
  // Seconds per component per frame (printed with an SI prefix: "2.5n" is 2.5 ns).
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(FrameOver<EmptyUpdate>)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOver<NoCallbacks>)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
