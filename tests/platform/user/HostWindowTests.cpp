// The program's top-level windows on the host: which are shown, where and how, their pictures
// (erased backgrounds and blitted screen pixels), and the host's focus naming a window.
#include <cstdint>

#include "platform/gdi/DeviceContext.h"
#include "platform/user/HostWindows.h"
#include "platform/user/Paint.h"
#include "platform/user/WindowGeometry.h"
#include "tests/platform/user/UserFixture.h"

namespace {

using namespace usertest;
namespace headless = platform::headless;

// The handle's pointer value, widened through uintptr_t, is the id the headless host keys its
// shown windows by.
std::uint64_t IdOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// A window counts as shown while the host holds an entry for its id.
bool Shown(HWND window) { return headless::ShownWindowOf(IdOf(window)).has_value(); }

class HostWindowTest : public UserTest {};

TEST_F(HostWindowTest, VisibleTopLevelWindowsShowAtTheirClientArea) {
  HWND popup = Create(WS_POPUP | WS_VISIBLE, nullptr, {10, 20, 110, 220});
  // The host shows a captioned window's client area, so its position and size are checked against
  // ClientToScreen and GetClientRect, not the window rectangle.
  HWND captioned = Create(WS_OVERLAPPED | WS_VISIBLE, nullptr, {300, 200, 500, 400});
  HWND child = Create(WS_CHILD | WS_VISIBLE, popup, {5, 5, 50, 50});
  HWND hidden = Create(WS_POPUP, nullptr, {0, 0, 50, 50});
  // This window is visible but zero pixels wide, so it is expected not to be shown.
  HWND empty = Create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 0, 50});

  auto shown = headless::ShownWindowOf(IdOf(popup));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "test");
  EXPECT_EQ(shown->x, 10);
  EXPECT_EQ(shown->y, 20);
  EXPECT_EQ(shown->width, 100);
  EXPECT_EQ(shown->height, 200);
  EXPECT_FALSE(shown->captioned);
  EXPECT_FALSE(shown->topmost);
  EXPECT_EQ(shown->picture.At(99, 199), 0u);  // black until painted

  RECT client{};
  GetClientRect(captioned, &client);
  POINT origin{0, 0};
  ClientToScreen(captioned, &origin);
  shown = headless::ShownWindowOf(IdOf(captioned));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->captioned);
  EXPECT_EQ(shown->x, origin.x);
  EXPECT_EQ(shown->y, origin.y);
  EXPECT_EQ(shown->width, client.right);
  EXPECT_EQ(shown->height, client.bottom);

  for (HWND notShown : {child, hidden, empty}) EXPECT_FALSE(Shown(notShown));
  // Only the frameless popup and the captioned window reach the host; the child, the hidden window
  // and the empty window do not.
  EXPECT_EQ(headless::ShownWindows().size(), 2u);
}

TEST_F(HostWindowTest, TheHostFollowsEachChangeAndLetsGoOfHiddenWindows) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {10, 20, 110, 220});

  // SWP_NOMOVE | SWP_NOSIZE change only the z-order, so the host's topmost flag is the only thing
  // expected to follow.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(headless::ShownWindowOf(IdOf(window))->topmost);
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(headless::ShownWindowOf(IdOf(window))->topmost);

  // The host picture is resized along with the window, here to 60 × 70.
  MoveWindow(window, 40, 50, 60, 70, FALSE);
  auto shown = headless::ShownWindowOf(IdOf(window));
  EXPECT_EQ(shown->x, 40);
  EXPECT_EQ(shown->y, 50);
  EXPECT_EQ(shown->picture.width, 60);
  EXPECT_EQ(shown->picture.height, 70);

  SetWindowTextA(window, "\xCF\xF0\xE8\xE2\xE5\xF2");  // "Привет" in Windows-1251
  EXPECT_EQ(headless::ShownWindowOf(IdOf(window))->title, "Привет");

  // Minimizing and hiding both drop the host window; restoring and showing bring it back.
  // Destroying removes it for good, which leaves the host with no windows.
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_FALSE(Shown(window));
  ShowWindow(window, SW_RESTORE);
  EXPECT_TRUE(Shown(window));
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(Shown(window));
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(Shown(window));
  DestroyWindow(window);
  EXPECT_FALSE(Shown(window));
  EXPECT_TRUE(headless::ShownWindows().empty());
}

TEST_F(HostWindowTest, FillsOnAWindowsContextShowInItsPictureWhenGivenBack) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {10, 20, 110, 220});
  HWND child = Create(WS_CHILD | WS_VISIBLE, window, {30, 40, 60, 60});
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  // The present count is taken before drawing, so the check below proves that giving the context
  // back presented the picture.
  const int before = headless::ShownWindowOf(IdOf(window))->presentCount;

  HDC dc = GetDC(window);
  // Clipping (−5, −5)–(20, 10) to the client area leaves red on (0, 0)–(19, 9), which the checks
  // at (19, 9), (20, 9) and (19, 10) pin down.
  RECT area{-5, -5, 20, 10};  // partly outside: clipped to the client area
  FillRect(dc, &area, red);
  // Drawing reaches the host picture only when the context is released.
  EXPECT_EQ(headless::ShownWindowOf(IdOf(window))->picture.At(0, 0), 0u);  // not yet
  ReleaseDC(window, dc);
  // A child's context paints into its top-level window's picture, inside the child only.
  dc = GetDC(child);
  // The child's rectangle (30, 40)–(60, 60) limits the green to x 30..59 and y 40..59 of the
  // parent's picture, whatever the fill rectangle says.
  RECT whole{-10, -10, 100, 100};
  FillRect(dc, &whole, green);
  ReleaseDC(child, dc);

  auto shown = headless::ShownWindowOf(IdOf(window));
  EXPECT_EQ(shown->picture.At(0, 0), 0xFF0000u);
  EXPECT_EQ(shown->picture.At(19, 9), 0xFF0000u);
  EXPECT_EQ(shown->picture.At(20, 9), 0u);
  EXPECT_EQ(shown->picture.At(19, 10), 0u);
  EXPECT_EQ(shown->picture.At(30, 40), 0x00FF00u);
  EXPECT_EQ(shown->picture.At(59, 59), 0x00FF00u);
  EXPECT_EQ(shown->picture.At(60, 59), 0u);
  EXPECT_EQ(shown->picture.At(29, 40), 0u);
  EXPECT_GT(shown->presentCount, before);

  // The class brush erases the whole client area when the window is painted.
  InvalidateRect(window, nullptr, TRUE);
  Pump();
  EXPECT_EQ(headless::ShownWindowOf(IdOf(window))->picture.At(0, 0), 0u);
  DeleteObject(red);
  DeleteObject(green);
}

TEST_F(HostWindowTest, ScreenPixelsLandInsideTheClientAreaOnly) {
  // The 4 × 4 client area sits at (10, 20) on the screen.
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {10, 20, 14, 24});
  std::uint32_t pixels[6 * 6];
  // Each pixel gets a distinct value, i + 1 in the third byte, so a wrong offset shows up as a
  // wrong value.
  for (std::uint32_t i = 0; i < 36; ++i) pixels[i] = 0x010000u * (i + 1);
  // A 5 × 5 part of a 6-pixel-wide picture, from (8, 18): its (2, 2) is the client's (0, 0).
  platform::ShowScreenPixelsInWindow(window, {pixels, 5, 5, 6}, 8, 18);
  auto shown = headless::ShownWindowOf(IdOf(window));
  // Client (x, y) is screen (10 + x, 20 + y), which is part (2 + x, 2 + y), read at row × 6 +
  // column. Client (3, 3) maps to part (5, 5), outside the 5 × 5 part, so it stays 0.
  EXPECT_EQ(shown->picture.At(0, 0), pixels[2 * 6 + 2]);
  EXPECT_EQ(shown->picture.At(2, 2), pixels[4 * 6 + 4]);
  EXPECT_EQ(shown->picture.At(3, 3), 0u);  // beyond the part

  // Bad input changes nothing.
  platform::ShowScreenPixelsInWindow(window, {nullptr, 5, 5, 6}, 10, 20);
  platform::ShowScreenPixelsInWindow(window, {pixels, 7, 5, 6}, 10, 20);
  platform::ShowScreenPixelsInWindow(nullptr, {pixels, 5, 5, 6}, 10, 20);
  // The comparison is against the copy taken before the bad calls.
  EXPECT_EQ(headless::ShownWindowOf(IdOf(window))->picture.pixels, shown->picture.pixels);
}

TEST_F(HostWindowTest, TheHostsFocusActivatesTheWindowItNames) {
  HWND first = Create(WS_POPUP | WS_VISIBLE);
  HWND second = Create(WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), second);

  // Losing focus and then gaining it with a named window makes that window both active and
  // foreground.
  headless::QueueFocus(false);
  headless::QueueWindowFocus(IdOf(first));
  Pump();
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetForegroundWindow(), first);

  // A focus gained without a window, or with one the host does not show, keeps the active one.
  headless::QueueFocus(false);
  // No window has this id, so the active window stays first.
  headless::QueueWindowFocus(0x12345678);
  Pump();
  EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(HostWindowTest, AnExclusiveDisplaysWindowIsLeftToTheDisplay) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  // While the window belongs to the exclusive display, the host does not show it, even after a
  // move.
  platform::SetExclusiveDisplayWindow(window);
  EXPECT_FALSE(Shown(window));
  MoveWindow(window, 0, 0, 300, 300, TRUE);
  EXPECT_FALSE(Shown(window));
  // Given up, it comes back at its next change, not at once.
  platform::SetExclusiveDisplayWindow(nullptr);
  EXPECT_FALSE(Shown(window));
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(Shown(window));
}

}  // namespace
