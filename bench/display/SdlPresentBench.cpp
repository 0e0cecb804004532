// The SDL host's side of showing one 1024 x 768 frame: SdlScreen::Present uploads the
// X8R8G8B8 rows into the streaming texture and draws it to the window. Measured on the SDL
// video drivers this machine offers, "x11" (an X server, or Xvfb) and "offscreen" (a window in
// memory), with the renderer SdlScreen picks and with SDL's software renderer drawing straight
// into the window's pixels. Vsync is off: the cost of the frame is wanted, not the wait for
// the retrace.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlScreen.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// SDL's video runs on one driver at a time: switching benchmarks switches the driver.
class SdlHost {
 public:
  // True when the driver started and the screen was taken; an empty renderer name leaves the
  // choice to SdlScreen.
  bool Use(const std::string& driver, const std::string& renderer) {
    if (driver + "/" + renderer == setup_) return taken_;
    Stop();
    setup_ = driver + "/" + renderer;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
    // Otherwise SDL backs a software renderer's window with an OpenGL texture when it can, and
    // "software" would measure the OpenGL renderer too.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, renderer == "software" ? "0" : "");
    if (SDL_VideoInit(driver.c_str()) != 0) {
      error_ = SDL_GetError();
      return false;
    }
    running_ = true;
    taken_ = screen_.Take(kWidth, kHeight);
    if (!taken_) error_ = SDL_GetError();
    return taken_;
  }

  ~SdlHost() { Stop(); }

  platform::sdl::SdlScreen& Screen() { return screen_; }
  const std::string& Error() const { return error_; }

  // The renderer SdlScreen made, found through its window, the only one there is.
  static SDL_Renderer* Renderer() {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(id))) return renderer;
    return nullptr;
  }

  static std::string RendererName() {
    SDL_RendererInfo info{};
    return Renderer() && SDL_GetRendererInfo(Renderer(), &info) == 0 ? info.name : "unknown renderer";
  }

 private:
  void Stop() {
    screen_.Destroy();
    if (running_) SDL_VideoQuit();
    running_ = taken_ = false;
    setup_.clear();
  }

  platform::sdl::SdlScreen screen_;
  std::string setup_;
  std::string error_;
  bool running_ = false;
  bool taken_ = false;
};

SdlHost& Host() {
  static SdlHost host;
  return host;
}

// A frame with something in every pixel, as the display's front buffer would hold.
std::vector<std::uint32_t> FramePixels() {
  std::vector<std::uint32_t> pixels(std::size_t{kWidth} * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) >> 8;
  return pixels;
}

// The whole present: upload, clear, copy to the window, present.
void SdlPresent(benchmark::State& state, const std::string& driver, const std::string& renderer) {
  if (!Host().Use(driver, renderer)) {
    state.SkipWithError(("no \"" + driver + "\" screen: " + Host().Error()).c_str());
    return;
  }
  const std::vector<std::uint32_t> pixels = FramePixels();
  const platform::FramePixels frame{pixels.data(), kWidth, kHeight, kWidth};
  for (auto _ : state) Host().Screen().Present(frame);
  state.SetLabel(driver + ": " + SdlHost::RendererName());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight * 4);
}

// The upload alone: the rows into a streaming texture like SdlScreen's, on the same renderer.
void SdlUpload(benchmark::State& state, const std::string& driver, const std::string& renderer) {
  SDL_Texture* texture = nullptr;
  if (Host().Use(driver, renderer) && SdlHost::Renderer())
    texture =
        SDL_CreateTexture(SdlHost::Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (!texture) {
    state.SkipWithError(("no \"" + driver + "\" texture: " + SDL_GetError()).c_str());
    return;
  }
  const std::vector<std::uint32_t> pixels = FramePixels();
  for (auto _ : state) SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
  SDL_DestroyTexture(texture);
  state.SetLabel(driver + ": " + SdlHost::RendererName());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight * 4);
}

// Process CPU time: a software OpenGL renderer draws on threads of its own.
BENCHMARK_CAPTURE(SdlPresent, x11, std::string("x11"), std::string())
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(SdlPresent, x11_software, std::string("x11"), std::string("software"))
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(SdlPresent, offscreen, std::string("offscreen"), std::string())
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(SdlPresent, offscreen_software, std::string("offscreen"), std::string("software"))
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(SdlUpload, offscreen_software, std::string("offscreen"), std::string("software"))
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
