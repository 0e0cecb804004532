// The display's per-frame work on a 1024 x 768 full-screen display, each beside the plain
// memory operation it comes down to: clearing against memset, a full-screen sprite against
// memcpy, and presenting a frame to the headless host at 32 bits (a copy) and 16 bits (a
// conversion to X8R8G8B8 first).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "runtime/core/Files.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Display.h"
#include "runtime/display/PictureDecoders.h"
#include "runtime/display/Sprites.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * 4;
constexpr ObjectNumber kScreenSprite = 1;

// The runtime started once, as a program starts it, and a display open at the depth the
// running benchmark asks for; a full-screen sprite is made with each display.
void OpenDisplay(int depth) {
  static bool started = false;
  static int openDepth = 0;
  if (!started) {
    ProgramInstance = GetModuleHandleA(nullptr);
    MainHeap = HeapCreate(0, 4096, 0);
    StartStrings();
    StartChain();
    StartFiles();
    ResetPictureDecoders();
    // Presents wait for the retrace; on the stepped clock that wait costs nothing.
    platform::headless::UseSteppedClock(0);
    if (!InitDisplay()) std::abort();
    started = true;
  }
  if (openDepth == depth) return;
  if (!OpenFullDisplay(kWidth, kHeight, depth, "bench")) std::abort();
  SetFrameLimit(0);
  if (!CreateBlankSprite(kScreenSprite, kWidth, kHeight, 0)) std::abort();
  DrawInto(kScreenSprite);
  ClearDisplay(0x336699);
  DrawInto(-1);
  openDepth = depth;
}

void ClearDisplay32(benchmark::State& state) {
  OpenDisplay(32);
  for (auto _ : state) ClearDisplay(0x102040);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}

void MemsetFrame(benchmark::State& state) {
  std::vector<unsigned char> frame(kFrameBytes);
  for (auto _ : state) {
    std::memset(frame.data(), 0x40, frame.size());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}

void DrawFullScreenSprite32(benchmark::State& state) {
  OpenDisplay(32);
  for (auto _ : state) DrawSprite(kScreenSprite, 0, 0);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}

void MemcpyFrame(benchmark::State& state) {
  std::vector<unsigned char> from(kFrameBytes, 0x33);
  std::vector<unsigned char> to(kFrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}

// PresentFrame whole: the message pump, the flip, the frame handed to the headless host
// (which keeps a copy, as an upload would), no pacing.
void PresentHeadless(benchmark::State& state) {
  OpenDisplay(static_cast<int>(state.range(0)));
  for (auto _ : state) PresentFrame();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}

BENCHMARK(ClearDisplay32)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemsetFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawFullScreenSprite32)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentHeadless)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
