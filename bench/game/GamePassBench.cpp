// One pass of the game's frame loop at top speed in full traffic, on the headless backend
// without pacing, beside pixman drawing the game's frame from the same pictures; and what the
// runtime's heaps are asked for per pass.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchGame.h"
#include "PixmanScene.h"
#include "ScenePictures.h"
#include "game/GameState.h"
#include "platform/kernel/Heap.h"
#include "runtime/core/Heaps.h"

namespace {

constexpr float kTopSpeed = 20.0f;
constexpr std::int32_t kFullBar = 160;
// Passes after top speed is reached, for the traffic to come to its steady number of cars.
constexpr int kSettlingPasses = 300;

// A pass as the game plays it, with the bar kept full: the cars still hit the player's car and
// turn into wrecks, but the game never ends.
void PlayPass() {
  bench_game::NextPass();
  Game.barWidth = kFullBar;
}

std::int32_t CarsOnTheRoad() { return Game.traffic.list ? Game.traffic.list->count : 0; }

// The game started and driven until it runs at top speed in full traffic; done once.
void ReachTopSpeed() {
  static bool reached = false;
  if (reached) return;
  bench_game::EnterDataFolder();
  bench_game::StartSteppedGame();
  while (Game.speed < kTopSpeed) PlayPass();
  for (int pass = 0; pass < kSettlingPasses; ++pass) PlayPass();
  if (CarsOnTheRoad() < 4) std::abort();
  reached = true;
}

void GamePassAtTopSpeed(benchmark::State& state) {
  ReachTopSpeed();
  std::int64_t cars = 0;
  for (auto _ : state) {
    PlayPass();
    cars += CarsOnTheRoad();
  }
  state.counters["cars"] = benchmark::Counter(static_cast<double>(cars), benchmark::Counter::kAvgIterations);
}

// The pixman frame of the scene benchmark, its pictures loaded into the game's own display.
void PixmanFrame(benchmark::State& state) {
  ReachTopSpeed();
  static bool loaded = (scene::LoadScenePictures(), true);
  static scene::PixmanScene pixmanScene;
  benchmark::DoNotOptimize(loaded);
  int offset = 0;
  for (auto _ : state) {
    pixmanScene.DrawFrame(offset);
    offset = (offset + static_cast<int>(kTopSpeed)) % 768;
  }
}

// What one pass asks of the runtime's heaps at top speed in full traffic, heap by heap (a
// resize counts as one), beside the cars it spawned.
void GamePassAllocations(benchmark::State& state) {
  ReachTopSpeed();
  const std::int64_t mainBefore = platform::HeapCountsOf(MainHeap).allocations;
  const std::int64_t chainBefore = platform::HeapCountsOf(ChainHeap).allocations;
  const std::int64_t stringsBefore = platform::HeapCountsOf(StringHeap).allocations;
  const std::int64_t allBefore = platform::AllHeapCounts().allocations;
  std::int64_t spawned = 0;
  for (auto _ : state) {
    const std::int32_t countdown = Game.spawnCountdown;
    PlayPass();
    if (Game.spawnCountdown > countdown) spawned += 1;  // the countdown starts again after a spawn
  }
  auto perPass = [](std::int64_t count) {
    return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
  };
  state.counters["heaps"] = perPass(platform::AllHeapCounts().allocations - allBefore);
  state.counters["main"] = perPass(platform::HeapCountsOf(MainHeap).allocations - mainBefore);
  state.counters["chain"] = perPass(platform::HeapCountsOf(ChainHeap).allocations - chainBefore);
  state.counters["strings"] = perPass(platform::HeapCountsOf(StringHeap).allocations - stringsBefore);
  state.counters["spawned"] = perPass(spawned);
}

BENCHMARK(GamePassAtTopSpeed)->Unit(benchmark::kMicrosecond);
BENCHMARK(PixmanFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(GamePassAllocations)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
