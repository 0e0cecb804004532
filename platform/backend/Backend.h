// The one interface between the platform layer and the host it runs on.
// Exactly one backend is linked into each program: the SDL2 one into the game,
// the headless one into tests, benchmarks and fuzz targets.
#pragma once

#include <cstdint>

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Monotonic time in nanoseconds since an arbitrary origin. The performance counter and the
  // tick count are derived from it. Called from any thread.
  virtual std::int64_t MonotonicNanoseconds() = 0;

  // Releases everything the host gave the program (windows, audio device, subsystems).
  // Called once by ExitProcess, just before the process ends.
  virtual void Shutdown() = 0;
};

// The backend linked into this program; it starts the host's subsystems lazily, on first use.
Backend& HostBackend();

}  // namespace platform
