// The SDL2 backend: the real host of the game. SDL's video starts on first use; the clock,
// the desktop's mode, the full-screen display with its retrace pacing, the program's windows,
// the event pump, the audio output and message boxes.
#include <SDL.h>

#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/backend/sdl/SdlMessageBox.h"
#include "platform/backend/sdl/SdlScreen.h"
#include "platform/backend/sdl/SdlWindows.h"

namespace platform {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr int kDefaultRefreshHz = 60;

// True when `list` (SDL's comma-separated driver names) names `driver`.
bool ListNames(std::string_view list, std::string_view driver) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (list.substr(0, comma) == driver) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// SDL's "offscreen" and "dummy" video drivers show nothing. A program that ends up on one of
// them without the user asking for it would run unseen, so the screen is refused instead.
bool InvisibleDriverUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment's SDL_VIDEODRIVER
  if (asked && ListNames(asked, driver)) return false;
  SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "the \"%s\" video driver shows nothing; no screen to take", driver);
  return true;
}

class SdlBackend final : public Backend {
 public:
  // Exact integer conversion; SDL's counter runs at 1 GHz on Linux, so the remainder's
  // product stays far inside 64 bits.
  std::int64_t MonotonicNanoseconds() override {
    static const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t count = SDL_GetPerformanceCounter();
    return static_cast<std::int64_t>(count / frequency * kSecond + count % frequency * kSecond / frequency);
  }

  ScreenMode DesktopMode() override {
    SDL_DisplayMode mode{};
    if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {0, 0, 0, 0};
    // X8R8G8B8 counts 24 bits in SDL's terms; the platform calls it a 32-bit mode. A host that
    // does not say is taken to be 32-bit too, the only depth the display presents in.
    int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    if ((bits == 24 && SDL_BYTESPERPIXEL(mode.format) == 4) || bits == 0) bits = 32;
    return {mode.w, mode.h, bits, mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshHz};
  }

  bool TakeExclusiveScreen(int width, int height) override {
    if (!StartVideo() || InvisibleDriverUnasked()) return false;
    if (!screen_.Take(width, height)) return false;
    const int refreshHz = DesktopMode().refreshHz;
    retracePeriod_ = kSecond / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz);
    return true;
  }

  void ReleaseExclusiveScreen() override { screen_.Release(); }

  // With vsync on, every present waits for the retrace, even when the program did not ask to
  // wait: the picture never tears, and a program that does not wait only runs no faster than
  // the display. Without vsync, or when the host's vsync does not hold presents back (some
  // virtual displays claim it and return at once), the wait is made here, to the next
  // multiple of the refresh period on the monotonic clock, where the scan line reads 0.
  void PresentExclusiveFrame(const FramePixels& frame, bool waitForRetrace) override {
    const bool synced = screen_.Present(frame);
    if (!waitForRetrace) return;
    std::int64_t now = MonotonicNanoseconds();
    if (!synced || now - lastRetrace_ < retracePeriod_ / 2) {
      const std::int64_t next = (now / retracePeriod_ + 1) * retracePeriod_;
      std::this_thread::sleep_for(std::chrono::nanoseconds(next - now));
      now = next;
    }
    lastRetrace_ = now;
  }

  void ShowWindow(const HostWindow& window) override {
    if (StartVideo() && !InvisibleDriverUnasked()) windows_.Show(window);
  }

  void HideWindow(std::uint64_t id) override { windows_.Hide(id); }

  void PresentWindow(std::uint64_t id, const FramePixels& client) override { windows_.Present(id, client); }

  // Held, the pointer is hidden over the program's windows. It is not put in SDL's relative
  // mode, which would also keep it in the window: in a window (unlike on the full screen, which
  // uses that mode) it was seen to report no motion at all at times. A program that holds the
  // pointer moves it itself and keeps it in its own bounds.
  void HoldPointer(bool held) override {
    if (StartVideo()) SDL_ShowCursor(held ? SDL_DISABLE : SDL_ENABLE);
  }

  // Events of no interest are skipped, so one call drains them until something translates.
  bool PollEvent(HostEvent& event) override {
    if (!StartVideo()) return false;
    SDL_Event host{};
    while (SDL_PollEvent(&host)) {
      if (!sdl::TranslateEvent(host, event)) continue;
      if (event.kind == HostEvent::Kind::FocusGained || event.kind == HostEvent::Kind::FocusLost)
        screen_.FocusChanged(event.kind == HostEvent::Kind::FocusGained);
      PlaceInWindows(host, event);
      return true;
    }
    return false;
  }

  bool OpenAudio(AudioPull pull, void* context, AudioFormat& obtained) override {
    return audio_.Open(pull, context, obtained);
  }

  void CloseAudio() override { audio_.Close(); }

  int ShowMessageBox(const MessageBoxRequest& box) override {
    SDL_Window* focused = windows_.Focused();
    return sdl::ShowSdlMessageBox(box, focused ? focused : screen_.Window());
  }

  void Shutdown() override {
    audio_.Close();
    windows_.DestroyAll();
    screen_.Destroy();
    SDL_Quit();
    video_ = Video::NotStarted;
  }

 private:
  enum class Video { NotStarted, Running, Failed };

  // Started once; a host without a screen is asked only once, and the program then runs on
  // without one (no desktop mode, no events, every Take refused).
  bool StartVideo() {
    if (video_ != Video::NotStarted) return video_ == Video::Running;
    // Ctrl+C and termination signals keep their usual effect instead of becoming a quit
    // request that a program without an active window would never see.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      // Warnings go to the application's category, the only one SDL prints by default.
      SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no video: %s", SDL_GetError());
      video_ = Video::Failed;
      return false;
    }
    // Keys are read by position; an input method must not swallow them as text.
    SDL_StopTextInput();
    video_ = Video::Running;
    return true;
  }

  // The full screen reports the pointer in its own pixels, which are the program's screen; a
  // window of the program reports it in its client area, which lies elsewhere on the screen.
  // A focus gained names the window of the program that got it.
  void PlaceInWindows(const SDL_Event& host, HostEvent& event) const {
    if (host.type == SDL_WINDOWEVENT && event.kind == HostEvent::Kind::FocusGained)
      event.window = windows_.IdOf(host.window.windowID);
    if (host.type == SDL_MOUSEMOTION) {
      if (auto origin = windows_.OriginOf(host.motion.windowID)) {
        event.x += origin->x;
        event.y += origin->y;
      }
    }
  }

  Video video_ = Video::NotStarted;
  sdl::SdlScreen screen_;
  sdl::SdlWindows windows_;
  sdl::SdlAudio audio_;
  std::int64_t retracePeriod_ = kSecond / kDefaultRefreshHz;
  std::int64_t lastRetrace_ = 0;
};

}  // namespace

Backend& HostBackend() {
  static SdlBackend backend;
  return backend;
}

}  // namespace platform
