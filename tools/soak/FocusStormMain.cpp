// focus-storm [--losses N] [--seed S]
// Plays the headless game from the Data folder in the working directory twice with the same
// keys, once straight and once with N losses and returns of the focus (10^4 unless told) at
// moments drawn from seed S, and compares every frame shown and, after each return, every
// sprite's pixels. Exit code 0 when all matched, 1 on a difference or a failed run, 2 for a
// bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/soak/FocusStorm.h"

namespace {

bool ParseOptions(int argc, char** argv, StormOptions& options) {
  for (int i = 1; i < argc; i += 2) {
    const std::string_view name = argv[i];
    if (i + 1 == argc) return false;
    char* end = nullptr;
    const long value = std::strtol(argv[i + 1], &end, 10);
    if (end == argv[i + 1] || *end != '\0' || value < 1 || value > 10'000'000) return false;
    if (name == "--losses") {
      options.losses = static_cast<int>(value);
    } else if (name == "--seed") {
      options.seed = static_cast<std::uint32_t>(value);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  StormOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: focus-storm [--losses N] [--seed S]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const StormReport report = RunFocusStorm(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("losses %d active_passes %d inactive_passes %d frames_compared %d sprite_checks %d seconds %.1f\n",
              report.losses, report.activePasses, report.inactivePasses, report.framesCompared, report.spriteChecks,
              seconds);
  std::printf("%s\n", report.fault.empty() ? "every frame and sprite matched" : report.fault.c_str());
  return report.fault.empty() ? 0 : 1;
}
