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

  ScreenMode DesktopMode() override {
    SDL_DisplayMode mode{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {0, 0, 0, 0};
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
  }

  bool TakeExclusiveScreen(int, int) override { return false; }
  void ReleaseExclusiveScreen() override {}
  void PresentExclusiveFrame(const FramePixels&, bool) override {}
  bool PollEvent(HostEvent&) override { return false; }

  void Shutdown() override { SDL_Quit(); }
};

}  // namespace

Backend& HostBackend() {
  static SdlBackend backend;
  return backend;
}

}  // namespace platform
