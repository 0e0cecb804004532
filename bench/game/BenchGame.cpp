// Starting and stepping the headless game for the benchmarks, and timing in a child process.
#include "BenchGame.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "game/Entry.h"
#include "game/FrameLoop.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/display/DisplayInternals.h"

namespace bench_game {
namespace {

namespace headless = platform::headless;

constexpr std::int64_t kFrameNanoseconds = 20'000'000;
constexpr std::int64_t kWaitTurnNanoseconds = 100'000;

void AdvanceOneWaitTurn() { headless::AdvanceClock(kWaitTurnNanoseconds); }

std::int64_t ProcessCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

void EnterDataFolder() {
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  if (!std::filesystem::is_directory(folder / "Data")) std::abort();
  std::filesystem::current_path(folder);
}

void StartSteppedGame() {
  headless::UseSteppedClock(std::int64_t{100'000} * 1'000'000);
  busyWaitTurn = AdvanceOneWaitTurn;
  // No benchmark looks at a frame: the backend's copy of each would only add to what is timed.
  headless::KeepPresentedFrames(false);
  StartGame();
}

void NextPass() {
  headless::AdvanceClock(kFrameNanoseconds);
  RunGamePass();
}

std::int64_t CpuNanosecondsInChild(const std::function<void()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::abort();
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    close(pipeEnds[0]);
    const std::int64_t start = ProcessCpuNanoseconds();
    work();
    const std::int64_t nanoseconds = ProcessCpuNanoseconds() - start;
    const bool written = write(pipeEnds[1], &nanoseconds, sizeof(nanoseconds)) == sizeof(nanoseconds);
    // No clean-up: the process is done, and its end is not part of what was timed.
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::int64_t nanoseconds = 0;
  const bool read = ::read(pipeEnds[0], &nanoseconds, sizeof(nanoseconds)) == sizeof(nanoseconds);
  close(pipeEnds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return nanoseconds;
}

}  // namespace bench_game
