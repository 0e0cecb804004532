// The headless backend: a screen in memory, a real or stepped clock, scripted events, the
// last presented frame kept for inspection, the program's windows with their latest pictures,
// and message boxes recorded and answered by the test.
#include <algorithm>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "platform/backend/Backend.h"
#include "platform/backend/headless/Headless.h"

namespace platform {
namespace {

std::int64_t RealMonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Fields are public so the headless:: controls below can reach them through Headless(). lock_
// guards the clock, screen, frames, windows, events and boxes. audioLock_ guards only the audio
// fields, so the mixer can run under it while calls under lock_ go on.
class HeadlessBackend final : public Backend {
 public:
  std::int64_t MonotonicNanoseconds() override {
    std::lock_guard guard(lock_);
    // The stepped clock stays at steppedNow_ until AdvanceClock or a present that waits for the
    // retrace moves it.
    return stepped_ ? steppedNow_ : RealMonotonicNanoseconds();
  }

  ScreenMode DesktopMode() override {
    std::lock_guard guard(lock_);
    return desktop_;
  }

  bool TakeExclusiveScreen(int width, int height) override {
    std::lock_guard guard(lock_);
    // A zero or negative size answers false and also drops a screen already held.
    exclusive_ = width > 0 && height > 0;
    return exclusive_;
  }

  void ReleaseExclusiveScreen() override {
    std::lock_guard guard(lock_);
    exclusive_ = false;
  }

  void PresentExclusiveFrame(const FramePixels& frame, bool waitForRetrace) override {
    std::lock_guard guard(lock_);
    // With keeping off, only the count rises and lastFrame_ keeps its earlier picture.
    if (keepFrames_) {
      lastFrame_.width = frame.width;
      lastFrame_.height = frame.height;
      // The stored frame is packed with pitch equal to width. For example, width 640 at pitch 704
      // copies 640 pixels of each row from offset y*704 to offset y*640, and the padding is
      // dropped.
      lastFrame_.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
      for (int y = 0; y < frame.height; ++y)
        std::copy_n(frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitchInPixels, frame.width,
                    lastFrame_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width);
    }
    ++presented_;
    // WaitForRetrace runs with lock_ held, so under the real clock every other call waits while it
    // sleeps.
    if (waitForRetrace) WaitForRetrace();
  }

  // A shown window keeps its picture through changes; a new one, or one given a new size,
  // shows black until its next picture.
  void ShowWindow(const HostWindow& window) override {
    std::lock_guard guard(lock_);
    headless::ShownWindow* shown = FindWindow(window.id);
    // emplace_back may move every stored window, so any pointer FindWindow gave out before this is
    // no longer good.
    if (!shown) shown = &windows_.emplace_back();
    shown->id = window.id;
    shown->title = std::string(window.title);
    shown->x = window.x;
    shown->y = window.y;
    shown->width = window.width;
    shown->height = window.height;
    shown->captioned = window.captioned;
    shown->topmost = window.topmost;
    headless::Frame& picture = shown->picture;
    // Only a change of size resets the pixels to zero; a move or a new title keeps the picture.
    if (picture.width != window.width || picture.height != window.height) {
      picture.width = window.width;
      picture.height = window.height;
      picture.pixels.assign(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height), 0);
    }
  }

  void HideWindow(std::uint64_t id) override {
    std::lock_guard guard(lock_);
    // An id that is not shown erases nothing.
    std::erase_if(windows_, [id](const headless::ShownWindow& window) { return window.id == id; });
  }

  // A picture of another size than the window's is refused, as a host's texture would be.
  void PresentWindow(std::uint64_t id, const FramePixels& client) override {
    std::lock_guard guard(lock_);
    headless::ShownWindow* shown = FindWindow(id);
    // A refused picture leaves both the stored pixels and presentCount unchanged.
    if (!shown || !client.pixels || client.width != shown->width || client.height != shown->height ||
        client.pitchInPixels < client.width)
      return;
    for (int y = 0; y < client.height; ++y)
      std::copy_n(client.pixels + static_cast<std::ptrdiff_t>(y) * client.pitchInPixels, client.width,
                  shown->picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * client.width);
    ++shown->presentCount;
  }

  void HoldPointer(bool held) override {
    std::lock_guard guard(lock_);
    pointerHeld_ = held;
  }

  bool PollEvent(HostEvent& event) override {
    std::lock_guard guard(lock_);
    // Events come out in the order they were queued; on an empty queue `event` is left untouched.
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
  }

  bool OpenAudio(AudioPull pull, void* context, AudioFormat& obtained) override {
    std::lock_guard guard(audioLock_);
    // When refused (audio switched off or no pull), `obtained` is left untouched and nothing is
    // stored.
    if (!audioAvailable_ || !pull) return false;
    pull_ = pull;
    pullContext_ = context;
    obtained = audioFormat_;
    return true;
  }

  void CloseAudio() override {
    std::lock_guard guard(audioLock_);
    // PullAudio holds audioLock_ while the pull runs, so this waits for a running pull and none
    // runs after it returns.
    pull_ = nullptr;
    pullContext_ = nullptr;
  }

  // The hook runs without the lock, so that it may read the boxes or change the reply.
  int ShowMessageBox(const MessageBoxRequest& box) override {
    // The record owns copies of the title, text and buttons, so it outlives the caller's request.
    headless::ShownMessageBox shown{std::string(box.title),
                                    std::string(box.text),
                                    {box.buttons.begin(), box.buttons.end()},
                                    box.returnButton,
                                    box.escapeButton,
                                    box.icon,
                                    box.flags};
    std::function<void(const headless::ShownMessageBox&)> hook;
    {
      std::lock_guard guard(lock_);
      boxes_.push_back(shown);
      // The hook is copied under the lock and called outside it, because std::mutex is not
      // recursive and a hook that calls SetMessageBoxReply or ShownMessageBoxes would otherwise
      // deadlock.
      hook = boxHook_;
    }
    if (hook) hook(shown);
    std::lock_guard guard(lock_);
    // The reply is read after the hook, so a hook that sets the reply answers this very box.
    return boxReply_;
  }

  // Only the audio is closed; windows, events, frames and boxes stay for inspection.
  void Shutdown() override { CloseAudio(); }

  // The audio output has a lock of its own, held while the program's mixer runs, as a host's
  // audio thread would be stopped before CloseAudio returns.
  std::vector<std::int16_t> PullAudio(int frames) {
    std::lock_guard guard(audioLock_);
    // The buffer starts zeroed, so with no pull open the result is silence. Negative frames give
    // an empty vector; 512 stereo frames give 1024 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames > 0 ? frames : 0) * audioFormat_.channels);
    if (pull_ && frames > 0) pull_(samples.data(), frames, pullContext_);
    return samples;
  }

  // The caller holds lock_. The pointer stays good until windows_ next grows or loses an element.
  headless::ShownWindow* FindWindow(std::uint64_t id) {
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [id](const headless::ShownWindow& window) { return window.id == id; });
    return found == windows_.end() ? nullptr : &*found;
  }

  // Test controls, under the same lock as the operations above.
  std::mutex lock_;
  bool stepped_ = false;
  std::int64_t steppedNow_ = 0;
  // A 1024 x 768, 32-bit, 60 Hz desktop until SetDesktopMode replaces it.
  ScreenMode desktop_{1024, 768, 32, 60};
  bool exclusive_ = false;
  std::deque<HostEvent> events_;
  headless::Frame lastFrame_;
  bool keepFrames_ = true;
  std::vector<headless::ShownWindow> windows_;
  bool pointerHeld_ = false;
  // Counts every present since start or the last ForgetFrames, kept or not.
  int presented_ = 0;
  std::vector<headless::ShownMessageBox> boxes_;
  // Index 0, the first button, until SetMessageBoxReply changes it.
  int boxReply_ = 0;
  std::function<void(const headless::ShownMessageBox&)> boxHook_;
  std::mutex audioLock_;
  bool audioAvailable_ = true;
  AudioFormat audioFormat_{44100, 2};
  AudioPull pull_ = nullptr;
  void* pullContext_ = nullptr;

 private:
  // The stepped clock jumps to the next refresh boundary; the real one sleeps until it.
  void WaitForRetrace() {
    // The period is in whole nanoseconds; a refresh of zero or less counts as 60 Hz, giving
    // 16'666'666.
    std::int64_t period = 1'000'000'000 / (desktop_.refreshHz > 0 ? desktop_.refreshHz : 60);
    if (stepped_) {
      // It moves strictly forward: at 40'000'000 with that period, 40'000'000 / 16'666'666 is 2,
      // so the clock becomes 3 * 16'666'666 = 49'999'998. A clock already on a boundary moves a
      // whole period.
      steppedNow_ = (steppedNow_ / period + 1) * period;
      return;
    }
    std::int64_t now = RealMonotonicNanoseconds();
    // The wait is always more than zero and at most one period.
    std::int64_t wait = (now / period + 1) * period - now;
    timespec pause{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
    nanosleep(&pause, nullptr);
  }
};

HeadlessBackend& Headless() {
  // Built on first use and shared by the program, through HostBackend, and by the test controls
  // below.
  static HeadlessBackend backend;
  return backend;
}

}  // namespace

Backend& HostBackend() { return Headless(); }

namespace headless {

void UseSteppedClock(std::int64_t startNanoseconds) {
  // The start time is set together with the switch, so the first stepped read returns it.
  std::lock_guard guard(Headless().lock_);
  Headless().steppedNow_ = startNanoseconds;
  Headless().stepped_ = true;
}

void AdvanceClock(std::int64_t nanoseconds) {
  std::lock_guard guard(Headless().lock_);
  // Under the real clock the change is never seen, since UseSteppedClock overwrites steppedNow_.
  Headless().steppedNow_ += nanoseconds;
}

void UseRealClock() {
  std::lock_guard guard(Headless().lock_);
  // steppedNow_ is kept, but the next UseSteppedClock sets it anew.
  Headless().stepped_ = false;
}

void SetDesktopMode(const ScreenMode& mode) {
  std::lock_guard guard(Headless().lock_);
  Headless().desktop_ = mode;
}

void QueueEvent(const HostEvent& event) {
  std::lock_guard guard(Headless().lock_);
  Headless().events_.push_back(event);
}

void QueueKey(int scanCode, bool down) {
  // Only the kind and scan code are set; the other fields keep the values HostEvent's
  // initialization gives them.
  HostEvent event{down ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp};
  event.scanCode = scanCode;
  QueueEvent(event);
}

void QueueFocus(bool gained) {
  QueueEvent(HostEvent{gained ? HostEvent::Kind::FocusGained : HostEvent::Kind::FocusLost});
}

void QueueWindowFocus(std::uint64_t window) {
  // A window's focus is a FocusGained event carrying that window's id.
  HostEvent event{HostEvent::Kind::FocusGained};
  event.window = window;
  QueueEvent(event);
}

void QueueMouseMotion(int dx, int dy) {
  HostEvent event{HostEvent::Kind::MouseMotion};
  event.dx = dx;
  event.dy = dy;
  QueueEvent(event);
}

void QueueMouseButton(int button, bool down) {
  HostEvent event{HostEvent::Kind::MouseButton};
  event.button = button;
  event.down = down;
  QueueEvent(event);
}

void ClearEvents() {
  std::lock_guard guard(Headless().lock_);
  Headless().events_.clear();
}

bool HasExclusiveScreen() {
  std::lock_guard guard(Headless().lock_);
  return Headless().exclusive_;
}

int PresentedFrameCount() {
  std::lock_guard guard(Headless().lock_);
  return Headless().presented_;
}

const Frame& LastFrame() {
  std::lock_guard guard(Headless().lock_);
  // This returns a reference to the stored frame itself, which a later kept present overwrites in
  // place.
  return Headless().lastFrame_;
}

void KeepPresentedFrames(bool keep) {
  std::lock_guard guard(Headless().lock_);
  Headless().keepFrames_ = keep;
}

void ForgetFrames() {
  std::lock_guard guard(Headless().lock_);
  Headless().presented_ = 0;
  // Both the count and the frame are cleared; whether frames are kept does not change.
  Headless().lastFrame_ = {};
}

bool IsPointerHeld() {
  std::lock_guard guard(Headless().lock_);
  return Headless().pointerHeld_;
}

std::vector<ShownWindow> ShownWindows() {
  std::lock_guard guard(Headless().lock_);
  // Returns a copy, so later shows, hides and presents do not change it.
  return Headless().windows_;
}

std::optional<ShownWindow> ShownWindowOf(std::uint64_t id) {
  std::lock_guard guard(Headless().lock_);
  if (const ShownWindow* shown = Headless().FindWindow(id)) return *shown;
  return std::nullopt;
}

void SetAudioAvailable(bool available) {
  std::lock_guard guard(Headless().audioLock_);
  Headless().audioAvailable_ = available;
}

void SetAudioFormat(const AudioFormat& format) {
  std::lock_guard guard(Headless().audioLock_);
  Headless().audioFormat_ = format;
}

bool IsAudioOpen() {
  std::lock_guard guard(Headless().audioLock_);
  // Audio counts as open exactly while a pull is stored.
  return Headless().pull_ != nullptr;
}

// The program's mixer runs on the calling thread, under audioLock_.
std::vector<std::int16_t> PullAudio(int frames) { return Headless().PullAudio(frames); }

void SetMessageBoxReply(int buttonIndex) {
  std::lock_guard guard(Headless().lock_);
  Headless().boxReply_ = buttonIndex;
}

void SetMessageBoxHook(std::function<void(const ShownMessageBox&)> hook) {
  std::lock_guard guard(Headless().lock_);
  Headless().boxHook_ = std::move(hook);
}

std::vector<ShownMessageBox> ShownMessageBoxes() {
  std::lock_guard guard(Headless().lock_);
  return Headless().boxes_;
}

void ClearMessageBoxes() {
  std::lock_guard guard(Headless().lock_);
  Headless().boxes_.clear();
  // Clearing also puts the reply back to the first button and removes the hook.
  Headless().boxReply_ = 0;
  Headless().boxHook_ = nullptr;
}

}  // namespace headless
}  // namespace platform
