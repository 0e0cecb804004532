// Controls of the headless backend for tests, benchmarks and fuzz targets: a screen of any
// mode, a clock that is real or stepped, scripted host events, every presented frame, and the
// program's windows with their pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace platform::headless {

// Replaces the real monotonic clock by a clock that moves only when the test says so (and
// when a present waits for the vertical retrace, which moves it to the next refresh).
void UseSteppedClock(std::int64_t startNanoseconds);
// Moves the stepped clock forward.
void AdvanceClock(std::int64_t nanoseconds);
// Goes back to the real monotonic clock.
void UseRealClock();

// The desktop mode the programs see; 1024 × 768 × 32 at 60 Hz until changed.
void SetDesktopMode(const ScreenMode& mode);

// Queues a host event; the program sees it at its next message pump.
void QueueEvent(const HostEvent& event);
void QueueKey(int scanCode, bool down);
void QueueFocus(bool gained);
// The host gives the focus to one of the program's windows (its HostWindow id).
void QueueWindowFocus(std::uint64_t window);
void QueueMouseMotion(int dx, int dy);
void QueueMouseButton(int button, bool down);
// Drops every queued event that has not been taken yet.
void ClearEvents();

// A presented frame, copied when it was presented.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // X8R8G8B8, rows top-down, no padding
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// True while a program holds the screen for an exclusive display, and its size.
bool HasExclusiveScreen();
// Frames presented since the start (or the last ForgetFrames), and the newest of them.
int PresentedFrameCount();
const Frame& LastFrame();
void ForgetFrames();
// Whether a present copies its frame for LastFrame (yes until changed). Without the copy,
// presents are still counted and LastFrame stays the last frame kept: benchmarks and runs that
// look at no frame leave the copy out, so that a pass costs only the program's own work.
void KeepPresentedFrames(bool keep);

// True while the program holds the host's pointer (hidden and confined).
bool IsPointerHeld();

// A window the program shows, as the host shows it, with its latest picture.
struct ShownWindow {
  std::uint64_t id = 0;  // the program's handle of the window
  std::string title;
  int x = 0, y = 0;  // the client area's top-left corner on the screen
  int width = 0, height = 0;
  bool captioned = false;
  bool topmost = false;
  Frame picture;          // the client area, black until the program's first picture
  int presentCount = 0;   // pictures presented since the window was shown
};
// The windows shown now, in the order they were first shown.
std::vector<ShownWindow> ShownWindows();
// The window shown under this id, or nothing.
std::optional<ShownWindow> ShownWindowOf(std::uint64_t id);

// Writes a frame as an 8-bit RGB PNG file (the X byte is dropped). False when the frame is
// empty or inconsistent, or the file cannot be written.
bool WriteFramePng(const Frame& frame, const std::string& path);

// Whether the host offers an audio device (yes until changed), and the format it runs at
// (44100 Hz stereo until changed).
void SetAudioAvailable(bool available);
void SetAudioFormat(const AudioFormat& format);
// True while a program has the audio output open.
bool IsAudioOpen();
// Pulls `frames` frames of sound from the program, as the host's audio thread would; silence
// when no output is open.
std::vector<std::int16_t> PullAudio(int frames);

// A message box a program asked for, as the backend received it.
struct ShownMessageBox {
  std::string title;  // UTF-8
  std::string text;   // UTF-8
  std::vector<MessageButton> buttons;
  int returnButton = 0;
  int escapeButton = -1;
  MessageIcon icon = MessageIcon::None;
  std::uint32_t flags = 0;
};

// How the following boxes are answered: the index of the button the user presses (even one the
// box lacks, to exercise a program's checks), or -1 for a host that cannot show a box. The
// first button until changed.
void SetMessageBoxReply(int buttonIndex);
// Runs while each box is up, after it was recorded and before it is answered: a test looks at
// the program's state from inside the box. No lock is held, so it may use these controls.
void SetMessageBoxHook(std::function<void(const ShownMessageBox&)> hook);
// Every box asked for since the start (or the last ClearMessageBoxes), refused ones included.
std::vector<ShownMessageBox> ShownMessageBoxes();
// Forgets the boxes, and goes back to answering with the first button and no hook.
void ClearMessageBoxes();

}  // namespace platform::headless
