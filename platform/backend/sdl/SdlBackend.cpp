// The SDL2 backend: the real host of the game, started subsystem by subsystem on first use.
#include <SDL.h>

#include "platform/backend/Backend.h"

namespace platform {
namespace {

class SdlBackend final : public Backend {
 public:
  std::int64_t MonotonicNanoseconds() override {
    static const double nanosecondsPerCount = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<std::int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) * nanosecondsPerCount);
  }
  void Shutdown() override { SDL_Quit(); }
};

}  // namespace

Backend& HostBackend() {
  static SdlBackend backend;
  return backend;
}

}  // namespace platform
