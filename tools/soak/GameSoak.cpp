// game-soak [--passes N] [--seed S] [--every E]
// Plays the real game on the headless backend for N passes of its frame loop (10^6 unless
// told), on the stepped clock, with the arrow keys pressed and let go at random from seed S.
// Escape is never pressed. When the bar runs out the game would end; the soak fills the bar
// again instead and plays on, so that every pass runs the same live game: the frame loop, the
// traffic, the trail and the texts, never the start-up or the shutdown (the runtime's libraries
// start once per process). It prints the platform heaps' live blocks and bytes and the
// process's resident size after the first 1000 passes, every E passes (10^5 unless told) and
// at the end, then the passes per second over the whole run. Exit code 1 when memory grew from
// the first figures to the last by more than the tolerance below, 2 for a bad command line,
// 0 otherwise.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "game/Entry.h"
#include "game/FrameLoop.h"
#include "platform/backend/headless/Headless.h"
#include "platform/kernel/Heap.h"
#include "tools/headless-game/SteppedClock.h"
#include "tools/soak/EndlessBar.h"
#include "tools/soak/RandomKeys.h"

namespace {

namespace headless = platform::headless;

// How much the live figures may grow over the run and still count as flat. The heaps hold the
// cars on the road and the texts of the moment, which come and go; the resident size also
// moves with what the C library keeps of freed memory.
constexpr std::int64_t kHeapBlockTolerance = 256;
constexpr std::int64_t kHeapByteTolerance = 64 * 1024;
constexpr std::int64_t kResidentKibTolerance = 8 * 1024;

// The pass after which the first figures are taken: the game has drawn its first frames and
// made its first cars by then.
constexpr long kFirstFiguresPass = 1000;
// On average one key changes in this many passes.
constexpr int kKeyChangeOneIn = 8;

struct SoakOptions {
  long passes = 1'000'000;
  std::uint32_t seed = 1;
  long every = 100'000;
};

struct MemoryFigures {
  std::int64_t heapBlocks = 0;
  std::int64_t heapBytes = 0;
  std::int64_t residentKib = 0;
};

// The "VmRSS:" line of /proc/self/status, in KiB; -1 when it cannot be read.
std::int64_t ResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::strtoll(line.c_str() + 6, nullptr, 10);
  return -1;
}

MemoryFigures MeasureMemory() {
  const platform::HeapCounts heaps = platform::AllHeapCounts();
  return {heaps.liveBlocks, heaps.liveBytes, ResidentKib()};
}

void PrintFigures(const char* label, long pass, long barsEmptied, const MemoryFigures& figures) {
  std::printf("%s pass %ld bars_emptied %ld heap_blocks %lld heap_bytes %lld rss_kib %lld\n", label, pass, barsEmptied,
              static_cast<long long>(figures.heapBlocks), static_cast<long long>(figures.heapBytes),
              static_cast<long long>(figures.residentKib));
  std::fflush(stdout);
}

bool ParseCount(const char* text, long minimum, long& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < minimum) return false;
  value = parsed;
  return true;
}

bool ParseOptions(int argc, char** argv, SoakOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    long value = 0;
    if (i + 1 == argc || !ParseCount(argv[i + 1], 1, value)) return false;
    ++i;
    if (name == "--passes") {
      options.passes = value;
    } else if (name == "--seed") {
      options.seed = static_cast<std::uint32_t>(value);
    } else if (name == "--every") {
      options.every = value;
    } else {
      return false;
    }
  }
  return true;
}

bool Grew(const MemoryFigures& first, const MemoryFigures& last) {
  return last.heapBlocks - first.heapBlocks > kHeapBlockTolerance ||
         last.heapBytes - first.heapBytes > kHeapByteTolerance ||
         last.residentKib - first.residentKib > kResidentKibTolerance;
}

}  // namespace

int main(int argc, char** argv) {
  SoakOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: game-soak [--passes N] [--seed S] [--every E]\n");
    return 2;
  }
  UseSteppedGameClock(100000);
  RandomKeys keys(options.seed);
  const auto start = std::chrono::steady_clock::now();
  StartGame();
  long barsEmptied = 0;
  MemoryFigures first;
  for (long pass = 1; pass <= options.passes; ++pass) {
    if (auto change = keys.Next(kKeyChangeOneIn)) headless::QueueKey(change->scanCode, change->down);
    AdvanceOneFrame();
    RunGamePass();
    if (RefillEmptyBar()) ++barsEmptied;
    if (pass == std::min(kFirstFiguresPass, options.passes)) {
      first = MeasureMemory();
      PrintFigures("first", pass, barsEmptied, first);
    } else if (pass % options.every == 0) {
      PrintFigures("now", pass, barsEmptied, MeasureMemory());
    }
  }
  const MemoryFigures last = MeasureMemory();
  PrintFigures("last", options.passes, barsEmptied, last);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("passes %ld bars_emptied %ld seconds %.1f passes_per_second %.1f\n", options.passes, barsEmptied, seconds,
              static_cast<double>(options.passes) / seconds);
  const bool grew = Grew(first, last);
  std::printf("growth heap_blocks %+lld heap_bytes %+lld rss_kib %+lld (tolerance %lld, %lld, %lld): %s\n",
              static_cast<long long>(last.heapBlocks - first.heapBlocks),
              static_cast<long long>(last.heapBytes - first.heapBytes),
              static_cast<long long>(last.residentKib - first.residentKib),
              static_cast<long long>(kHeapBlockTolerance), static_cast<long long>(kHeapByteTolerance),
              static_cast<long long>(kResidentKibTolerance), grew ? "GREW" : "flat");
  return grew ? 1 : 0;
}
