// A display inside a caller's window: its format and default frame limit, when it is active,
// where a present puts the picture, the subclassed window's messages, failures and closing.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/user/MultimediaTimer.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/display/Sprites.h"
#include "tests/display/DisplayFixture.h"

namespace {

using namespace display_test;

constexpr DWORD kBluePixel = 0x000000FF;  // ClearDisplay(0xFF0000) on an X8R8G8B8 desktop

// Fixture for a display opened inside a caller's window: each test starts with a shown 200 × 100
// frameless pop-up at (100, 50), and two window procedures count WM_USER so tests can check that
// subclassing still reaches the caller's own procedure.
class WindowedTest : public DisplayTest {
 protected:
  // Runs the base fixture's setup first, then zeroes the counters and creates the default window
  // used by Open.
  void SetUp() override {
    DisplayTest::SetUp();
    // The counters are static, so they keep their values from one test to the next; zeroing them
    // here lets each test count from nothing.
    firstCalls = secondCalls = 0;
    window = MakeWindow(WS_POPUP, 100, 50, 200, 100);
  }

  // A shown top-level window, of one class or the other: their procedures count WM_USER.
  static HWND MakeWindow(DWORD style, int x, int y, int width, int height, bool secondClass = false) {
    const char* name = secondClass ? "SecondCaller" : "FirstCaller";
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = secondClass ? SecondProc : FirstProc;
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);  // already there after the first window
    // With no parent this is a top-level window at screen position (x, y).
    HWND made = CreateWindowExA(0, name, "", style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(made, SW_SHOW);
    return made;
  }
  // Counts, then hands every message to the default procedure, so the window still gets normal
  // handling under the display's subclass.
  static LRESULT FirstProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) ++firstCalls;
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  static LRESULT SecondProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) ++secondCalls;
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  // Static inline so the static procedures can reach them without an instance; they are shared by
  // every window of both classes.
  static inline int firstCalls = 0, secondCalls = 0;

  // A 100 × 50 display in `window`.
  std::int32_t Open(std::int32_t stretch = 1, RECT insets = {}) {
    // The insets RECT packs the offsets into left and top and the margins into right and bottom;
    // they are passed in the order the open call takes them.
    return OpenDisplayInWindow(window, insets.left, insets.top, 100, 50, stretch, insets.right, insets.bottom);
  }

  // Dispatches everything queued on this thread, so pending erase and paint messages have run
  // before a test looks at pixels or the queue.
  static void DrainMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }

  HWND window = nullptr;
};

TEST_F(WindowedTest, OpenTakesTheDesktopsFormatAndAClippedPrimary) {
  // Each desktop depth paired with the pixel-format code the display must take from it.
  const std::pair<int, std::int32_t> cases[] = {{16, kPixel565}, {24, kPixel24RedHigh}, {32, kPixel32RedHigh}};
  for (auto [depth, code] : cases) {
    SCOPED_TRACE(depth);
    platform::headless::SetDesktopMode({1024, 768, depth, 60});
    // Each pass closes the display at its end, so every Open starts from a closed display under a
    // new desktop mode.
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(Display.displayDepth, depth);
    EXPECT_EQ(Display.pixelFormat, code);
    EXPECT_EQ(Display.windowed, 1);
    EXPECT_EQ(Display.screenWindow, window);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // The back buffer has the display's 100 × 50 size, not the window's 200 × 100.
    ASSERT_EQ(Display.backBuffer->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 100u);
    EXPECT_EQ(desc.dwHeight, 50u);
    HWND clipped = nullptr;
    ASSERT_NE(Display.clipper, nullptr);
    Display.clipper->GetHWnd(&clipped);
    EXPECT_EQ(clipped, window);
    // The desktop stays as it is: no cursor, timer or screen changes, the base window hidden.
    EXPECT_FALSE(IsWindowVisible(Display.baseWindow));
    EXPECT_EQ(CursorCount(), 0);
    EXPECT_EQ(platform::RequestedTimerPeriod(), 0u);
    EXPECT_FALSE(platform::headless::HasExclusiveScreen());
    CloseDisplay();
  }
}

// A display opened with no limit set runs at 60 while open and drops back to 0 on close; a limit
// set before the open is kept through both.
TEST_F(WindowedTest, AMissingFrameLimitIsSixtyWhileOpen) {
  struct Case {
    std::int32_t before;  // -1: none set
    std::int32_t during, after;
  };
  for (const Case& c : {Case{-1, 60, 0}, Case{30, 30, 30}}) {
    SCOPED_TRACE(c.before);
    // Cleared first so a limit left by the previous case does not count as one set before the
    // open.
    Display.frameLimit = 0;
    if (c.before >= 0) SetFrameLimit(c.before);
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(Display.frameLimit, c.during);
    // Ticks per frame are 10,000,000 / (limit + 1): 60 gives 163,934, and a limit of 0 gives
    // 10,000,000.
    EXPECT_EQ(Display.ticksPerFrame, 10'000'000 / (c.during + 1));
    CloseDisplay();
    EXPECT_EQ(Display.frameLimit, c.after);
    EXPECT_EQ(Display.ticksPerFrame, 10'000'000 / (c.after + 1));
  }
}

// The interval between two pacing points, with the clock moving 1000 ticks per turn.
TEST_F(WindowedTest, PresentsArePacedEvenWithoutALimit) {
  constexpr std::int32_t kStepTicks = 1000;
  struct Case {
    const char* name;
    std::int32_t limitBefore, limitAfter;  // -1: none set
    std::int32_t ticks;
  };
  // A limit of 0 set after the open still paces, at 10,000,000 / 1 ticks.
  const Case cases[] = {
      {"the default", -1, -1, 10'000'000 / 61},
      {"a limit set before", 50, -1, 10'000'000 / 51},
      {"no limit while open", -1, 0, 10'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepClockInWaits(1'000'000'000, kStepTicks * 100);
    Display.frameLimit = 0;
    if (c.limitBefore >= 0) SetFrameLimit(c.limitBefore);
    ASSERT_EQ(Open(), 1);
    if (c.limitAfter >= 0) SetFrameLimit(c.limitAfter);
    PresentFrame();
    const std::int32_t first = Display.lastTick;
    PresentFrame();
    // WrapSub takes the difference between the two tick readings.
    const std::int32_t interval = WrapSub(Display.lastTick, first);
    // The interval must pass the frame length but overshoot it by at most one clock step.
    EXPECT_GT(interval, c.ticks);
    EXPECT_LE(interval, c.ticks + kStepTicks);
    CloseDisplay();
  }
}

TEST_F(WindowedTest, ActiveExactlyWhileItsWindowIsInTheForeground) {
  // The lambda stored in saveSprites captures nothing, so its counter has to be static; it is
  // reset because it keeps its value across runs.
  static int saves = 0;
  saves = 0;
  ASSERT_EQ(Open(), 1);
  Display.saveSprites = [] { ++saves; };
  EXPECT_EQ(IsDisplayActive(), 1);
  // The new window takes the foreground, so the display stops being active.
  HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  EXPECT_EQ(IsDisplayActive(), 0);
  ShowWindow(window, SW_SHOW);
  EXPECT_EQ(IsDisplayActive(), 1);
  LoseFocus();
  EXPECT_EQ(IsDisplayActive(), 0);
  RegainFocus();
  EXPECT_EQ(IsDisplayActive(), 1);
  DestroyWindow(other);
  // The base window's activation does not concern a windowed display.
  SendMessageA(Display.baseWindow, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(Display.active, 1);
  // No save ran through all the focus changes above.
  EXPECT_EQ(saves, 0);
}

// Each border is the inset plus the window frame: WS_BORDER adds 1 on every side, and
// WS_OVERLAPPEDWINDOW gives left 10 + 4 = 14 and top 20 + 4 + 19 = 43.
TEST_F(WindowedTest, ComputesItsBordersFromTheFrameAndTheInsets) {
  struct Case {
    DWORD style;
    RECT borders;  // left, top, right, bottom
  };
  const Case cases[] = {
      {WS_POPUP, {10, 20, 5, 6}},
      {WS_POPUP | WS_BORDER, {11, 21, 6, 7}},
      {WS_OVERLAPPEDWINDOW, {14, 43, 9, 10}},  // sizing frame 4, caption 19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    window = MakeWindow(c.style, 100, 50, 200, 100);
    ASSERT_EQ(Open(1, RECT{10, 20, 5, 6}), 1);
    EXPECT_EQ(Display.borderLeft, c.borders.left);
    EXPECT_EQ(Display.borderTop, c.borders.top);
    EXPECT_EQ(Display.borderRight, c.borders.right);
    EXPECT_EQ(Display.borderBottom, c.borders.bottom);
    CloseDisplay();
  }
}

// The window is a frameless pop-up at (100, 50), 200 × 100; the back buffer is 100 × 50.
TEST_F(WindowedTest, PresentBlitsIntoTheDisplayAreaOfTheWindow) {
  struct Case {
    std::int32_t stretch;
    RECT insets;  // offsets left and top, margins right and bottom
    RECT expected;
  };
  // Stretched, the picture fills the client area less the insets: (100 + 10, 50 + 20) to (300 −
  // 30, 150 − 40) = (110, 70, 270, 110). Unstretched, it keeps 100 × 50 at the offset: (110, 70,
  // 210, 120).
  const Case cases[] = {
      {1, {0, 0, 0, 0}, {100, 50, 300, 150}},
      {0, {0, 0, 0, 0}, {100, 50, 200, 100}},
      {1, {10, 20, 30, 40}, {110, 70, 270, 110}},
      {0, {10, 20, 30, 40}, {110, 70, 210, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stretch " << c.stretch << " inset " << c.insets.left);
    StepClockInWaits(1'000'000'000, 10'000);
    ASSERT_EQ(Open(c.stretch, c.insets), 1);
    RECT destination{}, source{};
    ComputePresentRects(&destination, &source);
    EXPECT_EQ(destination.left, c.expected.left);
    EXPECT_EQ(destination.top, c.expected.top);
    EXPECT_EQ(destination.right, c.expected.right);
    EXPECT_EQ(destination.bottom, c.expected.bottom);
    // The source is always the whole 100 × 50 back buffer.
    EXPECT_EQ(source.right, 100);
    EXPECT_EQ(source.bottom, 50);

    ClearDisplay(0xFF0000);
    PresentFrame();
    const RECT& d = c.expected;
    // Primary-surface coordinates are screen coordinates. Both corners of the expected rectangle
    // are blue, and the pixels just right of it, below it and left of it stay 0.
    EXPECT_EQ(PixelAt(Display.primarySurface, d.left, d.top), kBluePixel);
    EXPECT_EQ(PixelAt(Display.primarySurface, d.right - 1, d.bottom - 1), kBluePixel);
    EXPECT_EQ(PixelAt(Display.primarySurface, d.right, d.bottom - 1), 0u);
    EXPECT_EQ(PixelAt(Display.primarySurface, d.left, d.bottom), 0u);
    EXPECT_EQ(PixelAt(Display.primarySurface, d.left - 1, d.top), 0u);
    CloseDisplay();
  }
}

// The host shows the window's client area: the class brush's background where the display
// leaves margins, the display's picture where the present put it.
TEST_F(WindowedTest, TheHostShowsTheBackgroundAndThePresentedPicture) {
  // A class with a red background brush, so the margins the display leaves show up as red in the
  // host's picture.
  WNDCLASSEXA redClass{};
  redClass.cbSize = sizeof(redClass);
  redClass.lpfnWndProc = FirstProc;
  redClass.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
  redClass.lpszClassName = "RedCaller";
  ASSERT_NE(RegisterClassExA(&redClass), 0);
  struct Case {
    std::int32_t stretch;
    RECT insets;
    RECT picture;  // where the display's picture lies in the 200 × 100 client area
  };
  const Case cases[] = {
      {1, {0, 0, 0, 0}, {0, 0, 200, 100}},
      {0, {10, 20, 30, 40}, {10, 20, 110, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stretch " << c.stretch);
    HWND red = CreateWindowExA(0, "RedCaller", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_EQ(OpenDisplayInWindow(red, c.insets.left, c.insets.top, 100, 50, c.stretch, c.insets.right,
                                  c.insets.bottom),
              1);
    DrainMessages();  // the window is erased, then the display repaints its part
    StepClockInWaits(1'000'000'000, 10'000);
    ClearDisplay(0xFF0000);
    PresentFrame();

    // The host's composed view of the window; its picture uses client coordinates, not the screen
    // coordinates of the primary surface.
    auto shown = platform::headless::ShownWindowOf(reinterpret_cast<std::uintptr_t>(red));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->x, 100);
    EXPECT_EQ(shown->y, 50);
    const platform::headless::Frame& picture = shown->picture;
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 100);
    const RECT& p = c.picture;
    EXPECT_EQ(picture.At(p.left, p.top), kBluePixel);
    EXPECT_EQ(picture.At(p.right - 1, p.bottom - 1), kBluePixel);
    // Around a picture that leaves margins, the window's background.
    if (c.stretch == 0) {
      EXPECT_EQ(picture.At(p.right, p.top), 0xFF0000u);
      EXPECT_EQ(picture.At(p.left, p.bottom), 0xFF0000u);
      EXPECT_EQ(picture.At(p.left - 1, p.top), 0xFF0000u);
    }
    CloseDisplay();
    DestroyWindow(red);
  }
  DeleteObject(redClass.hbrBackground);
}

TEST_F(WindowedTest, SizeAndPaintMessagesShowTheBackBufferAgain) {
  ASSERT_EQ(Open(), 1);
  ClearDisplay(0xFF0000);
  DDBLTFX black{};
  black.dwSize = sizeof(black);
  // The primary is filled with black so that only a repaint from the back buffer can make it blue
  // again.
  Display.primarySurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &black);

  SendMessageA(window, WM_PAINT, 0, 0);
  EXPECT_EQ(PixelAt(Display.primarySurface, 150, 75), kBluePixel);
  // Grown to 400 × 200: the picture is stretched over the new area at once.
  EXPECT_EQ(PixelAt(Display.primarySurface, 450, 200), 0u);
  // With repainting turned off in MoveWindow, the blue comes from the display's own handling of
  // the new size, not from a paint the move would ask for.
  MoveWindow(window, 100, 50, 400, 200, FALSE);
  EXPECT_EQ(PixelAt(Display.primarySurface, 450, 200), kBluePixel);
}

TEST_F(WindowedTest, TheWindowIsSubclassedOnceAndKeepsItsOwnProcedure) {
  ASSERT_EQ(Open(), 1);
  // A second open in the same window must not subclass it again: one WM_USER still gives exactly
  // one count.
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&DisplaySubclassProc));
  // The subclassed window carries this window property.
  EXPECT_NE(GetPropA(window, "rx_dxpaint"), nullptr);
  SendMessageA(window, WM_USER, 0, 0);
  EXPECT_EQ(firstCalls, 1);

  // A display in a window of another class: each window still reaches its own procedure.
  HWND second = MakeWindow(WS_POPUP, 0, 0, 100, 50, true);
  ASSERT_EQ(OpenDisplayInWindow(second, 0, 0, 100, 50, 1, 0, 0), 1);
  SendMessageA(window, WM_USER, 0, 0);
  SendMessageA(second, WM_USER, 0, 0);
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 1);

  // The subclass outlives the display.
  CloseDisplay();
  EXPECT_EQ(GetWindowLongA(second, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&DisplaySubclassProc));
  SendMessageA(second, WM_USER, 0, 0);
  EXPECT_EQ(secondCalls, 2);
}

// CloseDisplay must leave a WM_PAINT for the caller's window. The queue is drained first, so the
// paint checked after the close can only come from the close.
TEST_F(WindowedTest, ClosingRepaintsTheWindowAndHidesTheBaseWindow) {
  ASSERT_EQ(Open(), 1);
  DrainMessages();
  MSG paint{};
  ASSERT_FALSE(PeekMessageA(&paint, window, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  CloseDisplay();
  EXPECT_TRUE(PeekMessageA(&paint, window, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(Display.windowed, 0);
  EXPECT_EQ(Display.screenWindow, Display.baseWindow);
  EXPECT_FALSE(IsWindowVisible(Display.baseWindow));
  // The default limit of 60 applied only while the display was open.
  EXPECT_EQ(Display.frameLimit, 0);
}

TEST_F(WindowedTest, AFailedOpenLeavesNoDisplayAndNoDefaultLimit) {
  const HWND invented = reinterpret_cast<HWND>(std::uintptr_t{0x5EED});
  // A null handle and a handle that names no window must both fail.
  for (HWND bad : {HWND{nullptr}, invented}) {
    SCOPED_TRACE(bad ? "invented window" : "no window");
    EXPECT_EQ(OpenDisplayInWindow(bad, 0, 0, 100, 50, 1, 0, 0), 0);
    EXPECT_EQ(Display.displayWidth, 0);
    EXPECT_EQ(Display.windowed, 0);
    EXPECT_EQ(Display.screenWindow, Display.baseWindow);
    EXPECT_EQ(Display.frameLimit, 0);
    EXPECT_EQ(Display.frameLimitDefaulted, 0);
    EXPECT_FALSE(IsWindowVisible(Display.baseWindow));
    EXPECT_EQ(CursorCount(), 0);
  }
  // The sizes are taken whole here, so a size no surface can have fails as well.
  EXPECT_EQ(OpenDisplayInWindow(window, 0, 0, 65536 + 100, -50, 1, 0, 0), 0);
  // The failed open leaves the display width at 0.
  EXPECT_EQ(Display.displayWidth, 0);
}

TEST_F(WindowedTest, SessionLockSavesTheSpritesAndUnlockPutsThemBack) {
  ASSERT_EQ(Open(), 1);
  const ObjectNumber sprite = CreateBlankSprite(AnyNumber, 16, 16, 0);
  ASSERT_NE(IsSpriteObject(sprite), 0);
  DrawInto(sprite);
  ClearDisplay(0x00FF00);
  // Session-change code 7 is WTS_SESSION_LOCK: the sprite's green contents are copied out to
  // savedPixels.
  EXPECT_EQ(SendMessageA(window, WM_WTSSESSION_CHANGE, 7, 0), 0);
  EXPECT_NE(SpriteRecordOf(sprite)->savedPixels, nullptr);

  ClearDisplay(0x0000FF);  // what the lost memory would hold instead
  // Code 8 is WTS_SESSION_UNLOCK. The saved copy is put back and its block released, so the green
  // drawn before the lock replaces the blue drawn after it.
  EXPECT_EQ(SendMessageA(window, WM_WTSSESSION_CHANGE, 8, 0), 0);
  EXPECT_EQ(SpriteRecordOf(sprite)->savedPixels, nullptr);
  EXPECT_EQ(PixelAt(static_cast<IDirectDrawSurface7*>(SpriteRecordOf(sprite)->surface), 5, 5), 0x0000FF00u);
  // A session-change code other than lock or unlock also returns 0.
  EXPECT_EQ(SendMessageA(window, WM_WTSSESSION_CHANGE, 5, 0), 0);
}

}  // namespace
