// The one interface between the platform layer and the host it runs on.
// Exactly one backend is linked into each program: the SDL2 one into the game,
// the headless one into tests, benchmarks and fuzz targets. Blitting, rasterizing, mixing and
// decoding live in the platform services; a backend only moves pixels, events, time and sound
// between them and the host.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// The host screen's current mode.
struct ScreenMode {
  int width;
  int height;
  int bitsPerPixel;
  int refreshHz;  // 0 when the host does not know
};

// A finished picture handed to the host: rows of 32-bit X8R8G8B8 pixels, top-down.
struct FramePixels {
  const std::uint32_t* pixels;
  int width;
  int height;
  int pitchInPixels;
};

// A top-level window of the program as the host shows it: a window of the host's own, whose
// client area lies where the program's window has its client area.
struct HostWindow {
  std::uint64_t id;          // names the window for its whole life: the program's handle of it
  std::string_view title;    // UTF-8
  int x, y;                  // the client area's top-left corner on the screen
  int width, height;         // the client area's size, both above 0
  bool captioned;            // the host frames it with a title bar; else it is borderless
  bool topmost;              // kept above the host's other windows
};

// Something that happened on the host, in the platform's own terms.
struct HostEvent {
  enum class Kind {
    FocusGained,   // the program got the keyboard focus; `window` says where
    FocusLost,     // it lost it
    KeyDown,       // scanCode: the classic keyboard scan code (1 Escape, 0x1E A, 0xC8 Up, ...)
    KeyUp,
    MouseMotion,   // dx, dy: relative motion in pixels; x, y: the pointer on the host screen
    MouseWheel,    // dz: wheel motion, 120 per notch, positive away from the user
    MouseButton,   // button: 0 left, 1 right, 2 middle, 3 fourth; down: pressed or released
    Quit,          // the user asked the host to close the program
  };
  Kind kind;
  int scanCode = 0;
  int dx = 0, dy = 0, dz = 0;
  int x = 0, y = 0;
  int button = 0;
  bool down = false;
  std::uint64_t window = 0;  // FocusGained: the HostWindow id that got it; 0 for the full screen
};

// Fills `frames` frames of interleaved signed 16-bit samples at the format the host opened.
// Runs on the host's audio thread.
using AudioPull = void (*)(std::int16_t* samples, int frames, void* context);

struct AudioFormat {
  int sampleRate;
  int channels;
};

// A button a message box can offer; the host labels it in its own words.
enum class MessageButton { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The picture beside a message box's text.
enum class MessageIcon { None, Error, Question, Warning, Information };

// A modal message box: what it says, its buttons left to right, and which of them Return and
// Escape press (indices into `buttons`; -1 where the key presses none).
struct MessageBoxRequest {
  std::string_view title;  // UTF-8
  std::string_view text;   // UTF-8
  std::span<const MessageButton> buttons;
  int returnButton = 0;
  int escapeButton = -1;
  MessageIcon icon = MessageIcon::None;
  std::uint32_t flags = 0;  // the program's own flags it was made from, for hosts that record boxes
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Monotonic time in nanoseconds since an arbitrary origin. The performance counter and the
  // tick count are derived from it. Called from any thread.
  virtual std::int64_t MonotonicNanoseconds() = 0;

  // The desktop's mode: what an exclusive display replaces and what windows live on.
  virtual ScreenMode DesktopMode() = 0;

  // Takes the screen for an exclusive full-screen display of this size, shown scaled to the
  // host screen with its aspect kept. False when the host cannot show a picture (no screen).
  // Called by ddraw when a program sets a display mode; ReleaseExclusiveScreen gives it back.
  virtual bool TakeExclusiveScreen(int width, int height) = 0;
  virtual void ReleaseExclusiveScreen() = 0;

  // Shows a finished full-screen frame (the flipped front buffer) and returns after the
  // host's vertical retrace when waitForRetrace is set.
  virtual void PresentExclusiveFrame(const FramePixels& frame, bool waitForRetrace) = 0;

  // Shows a window of the program, or changes how it is shown (place, size, title, frame, on
  // top), keeping its picture. A new window shows black until its first picture. Called by the
  // window system after every change of a visible top-level window; a backend without windows
  // keeps this default, and the program's windows then show nowhere.
  virtual void ShowWindow(const HostWindow& window) { (void)window; }
  // The window was hidden, minimized or destroyed: the host's window goes away.
  virtual void HideWindow(std::uint64_t id) { (void)id; }
  // Shows a new picture of a shown window's client area, as large as the client area. Called
  // when the program paints the window or a display in it presents a frame.
  virtual void PresentWindow(std::uint64_t id, const FramePixels& client) { (void)id, (void)client; }

  // The program hides the pointer and confines it to part of the screen (a display in a window
  // does, to move it itself): the host then hides its pointer, keeps it in the program's window
  // and reports motion alone; released, the pointer is the user's again. Called by the window
  // system when that state changes; a backend without a pointer keeps this default.
  virtual void HoldPointer(bool held) { (void)held; }

  // Takes the next pending host event; false when there is none. Called by the message pump,
  // which turns events into focus changes, window messages and input-device data.
  virtual bool PollEvent(HostEvent& event) = 0;

  // Opens the host's audio output, which from then on pulls sound from `pull` on its own
  // thread; `obtained` receives the format it runs at. False when the host has no audio
  // device: a backend without one keeps this default.
  virtual bool OpenAudio(AudioPull pull, void* context, AudioFormat& obtained) {
    (void)pull, (void)context, (void)obtained;
    return false;
  }
  // Stops pulling; when it returns, `pull` is no longer running and will not run again.
  virtual void CloseAudio() {}

  // Shows a modal message box over the program's screen and waits until the user closes it.
  // Returns the index of the button pressed, or -1 when the host cannot show a box (no
  // screen): a backend without one keeps this default. Called by MessageBoxA.
  virtual int ShowMessageBox(const MessageBoxRequest& box) {
    (void)box;
    return -1;
  }

  // Releases everything the host gave the program (windows, audio device, subsystems).
  // Called once by ExitProcess, just before the process ends.
  virtual void Shutdown() = 0;
};

// The backend linked into this program; it starts the host's subsystems lazily, on first use.
Backend& HostBackend();

}  // namespace platform
