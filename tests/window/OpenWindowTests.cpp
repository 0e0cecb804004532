// Opening and closing window objects: styles and placement from the flags, classes of their
// own, numbers and handles, failures, owners, and numbers that name no window.
#include <string>

#include "WindowFixture.h"
#include "platform/kernel/Heap.h"
#include "platform/user/WindowTree.h"
#include "runtime/core/Heaps.h"

namespace {

using windowtest::SameRect;
using windowtest::WindowTest;

// Fixture that adds two readers for checking a window's style bits and the class it was registered
// with.
class OpenWindowTest : public WindowTest {
 protected:
  // The style is returned as a DWORD so it can be masked against the unsigned WS_ flags without
  // sign trouble.
  static DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
  // A 64-character buffer is enough for "WindowClass_" followed by a number; longer names would
  // come back cut short.
  static std::string ClassName(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
  }
};

// Each case opens a window, checks its outer rectangle and its style bits, and closes everything
// before the next case. For example, the pop-up case is 200 by 100 on the 1024 by 768 desktop the
// fixture sets, so it lands at ((1024 - 200) / 2, (768 - 100) / 2) = (412, 334). In the captioned
// case, a 200 by 100 client becomes 206 by 125 with its frame.
TEST_F(OpenWindowTest, FlagsChooseStyleSizeAndPlace) {
  struct Case {
    const char* what;
    std::int32_t x, y, width, height;
    std::uint32_t flags;
    RECT expected;      // the window rectangle, frame included
    DWORD styleWanted;  // bits that must be set
    DWORD styleAbsent;  // bits that must not be
  } cases[] = {
      {"no flags: captioned", 50, 40, 200, 100, 0, {50, 40, 256, 165}, WS_CAPTION | WS_VISIBLE, 0},
      {"the game's pop-up", 0, 0, 200, 100, 0x80000001, {412, 334, 612, 434}, WS_POPUP | WS_VISIBLE, WS_CAPTION},
      {"hidden", 10, 10, 50, 50, WS_POPUP | kOpenHidden, {10, 10, 60, 60}, WS_POPUP, WS_VISIBLE},
      {"maximized", 10, 10, 50, 50, WS_POPUP | WS_MAXIMIZE, {0, 0, 1024, 768}, WS_MAXIMIZE | WS_VISIBLE, 0},
      {"minimized", 10, 10, 50, 50, WS_POPUP | WS_MINIMIZE, {10, 10, 60, 60}, WS_MINIMIZE | WS_VISIBLE, 0},
      {"wider than the screen",
       7,
       7,
       2000,
       100,
       WS_POPUP | WS_BORDER | kCentreOnScreen,
       {0, 333, 1024, 435},
       WS_BORDER,
       0},
      {"system position", kSystemPosition, 5, 50, 50, WS_POPUP, {128, 96, 178, 146}, WS_POPUP, 0},
      {"centred on nothing",
       kSystemPosition,
       kSystemPosition,
       50,
       50,
       WS_POPUP | kCentreOnParent,
       {kSystemPosition, kSystemPosition, kSystemPosition + 50, kSystemPosition + 50},
       WS_POPUP,
       0},
  };
  for (const Case& c : cases) {
    const std::intptr_t handle = OpenWindowObject(AnyNumber, c.x, c.y, c.width, c.height, "w", c.flags);
    HWND window = WindowHandleOf(handle);
    ASSERT_NE(window, nullptr) << c.what;
    EXPECT_TRUE(SameRect(WindowRect(window), c.expected)) << c.what;
    EXPECT_EQ(Style(window) & c.styleWanted, c.styleWanted) << c.what;
    EXPECT_EQ(Style(window) & c.styleAbsent, 0u) << c.what;
    // kCentreOnScreen and kCentreOnParent only steer placement when the window is opened and must
    // never be left in its style.
    EXPECT_EQ(Style(window) & (kCentreOnScreen | kCentreOnParent), 0u) << c.what;
    EndWindows();  // nothing is active for the next case
  }
}

// Whatever frame the flags add, the library grows the outer window so that the client area is
// exactly 320 by 200.
TEST_F(OpenWindowTest, ClientSizeIsTheOneAskedFor) {
  for (std::uint32_t flags : {0u, 0x80000001u, WS_POPUP | WS_BORDER, WS_POPUP | WS_THICKFRAME | WS_CAPTION}) {
    HWND window = WindowHandleOf(OpenWindowObject(AnyNumber, 20, 20, 320, 200, nullptr, flags));
    EXPECT_TRUE(SameRect(ClientRect(window), {0, 0, 320, 200})) << std::hex << flags;
  }
}

// The parent is 400 by 300 at (100, 100), so a 200 by 100 window centred on it goes to (100 + 100,
// 100 + 100) = (200, 200). The 700 by 300 window centred on the 200 by 100 active window would
// start at x = 200 + (200 - 700) / 2 = -50. That is clamped to 0, while y = 200 + (100 - 300) / 2
// = 100 is kept.
TEST_F(OpenWindowTest, CentredOnTheParentOrTheActiveWindowNeverOffTheTopLeft) {
  HWND parent = Plain(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 500, 400});
  HWND owned = WindowHandleOf(OpenWindowObject(AnyNumber, 0, 0, 200, 100, "", WS_POPUP | kCentreOnParent, parent));
  EXPECT_TRUE(SameRect(WindowRect(owned), {200, 200, 400, 300}));
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
  // No parent: the active window (now `owned`) is the reference; a larger window stays at 0.
  HWND larger = WindowHandleOf(OpenWindowObject(AnyNumber, 0, 0, 700, 300, "", WS_POPUP | kCentreOnParent));
  EXPECT_TRUE(SameRect(WindowRect(larger), {0, 100, 700, 400}));
}

// With AnyNumber, the number returned is a handle of its own and not the HWND; it names the class
// and is kept in a window property.
TEST_F(OpenWindowTest, AnAnyNumberWindowIsNamedByItsHandle) {
  const std::intptr_t handle = OpenWindowObject(AnyNumber, 0, 0, 1024, 768, "test", 0x80000001);
  HWND window = WindowHandleOf(handle);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(handle, reinterpret_cast<std::intptr_t>(window));
  EXPECT_TRUE(SameRect(WindowRect(window), {0, 0, 1024, 768}));
  char title[8] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "test");
  EXPECT_EQ(ClassName(window), "WindowClass_" + std::to_string(handle));
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&LibraryWindowProc));
  // The property holds the handle plus one, as asserted here.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetPropA(window, "Rx_WindowID")), handle + 1);
  EXPECT_EQ(GetForegroundWindow(), window);

  // A nonzero flag sets WS_EX_TOPMOST and zero clears it again.
  KeepWindowOnTop(handle, 1);
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  KeepWindowOnTop(handle, 0);
  EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // A return of 1 means a window was closed.
  EXPECT_EQ(CloseWindowObject(handle), 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(WindowHandleOf(handle), nullptr);
  EXPECT_EQ(CloseWindowObject(handle), 0);  // twice is harmless
  // The class went with the window.
  EXPECT_FALSE(UnregisterClassA(("WindowClass_" + std::to_string(handle)).c_str(), ProgramInstance));
}

// With an explicit number, the result is the HWND itself, and reopening that number destroys the
// old window before making the new one. The main heap's live blocks and bytes must be back at the
// earlier snapshot once the window is closed and its queued events are dropped.
TEST_F(OpenWindowTest, ANumberInUseIsClosedFirstAndCloseFreesEverything) {
  const platform::HeapCounts before = platform::HeapCountsOf(MainHeap);
  const std::intptr_t first = OpenWindowObject(3, 0, 0, 100, 100, "first", WS_POPUP);
  HWND old = WindowHandleOf(3);
  EXPECT_EQ(first, reinterpret_cast<std::intptr_t>(old));
  EXPECT_EQ(ClassName(old), "WindowClass_3");
  SetWindowBackground(3, 0x00FF00);

  const std::intptr_t second = OpenWindowObject(3, 0, 0, 100, 100, "second", WS_POPUP);
  EXPECT_FALSE(IsWindow(old));
  HWND window = WindowHandleOf(3);
  EXPECT_EQ(second, reinterpret_cast<std::intptr_t>(window));
  EXPECT_EQ(ClassName(window), "WindowClass_3");
  const auto* record = LookupObjectAs<WindowRecord>(WindowTable, 3);
  ASSERT_NE(record, nullptr);
  // The green background set on the first window is not carried over; a fresh record starts at -1.
  EXPECT_EQ(record->backgroundColour, -1);
  EXPECT_EQ(record->acceleratorCount, 2);
  // The second accelerator entry is Shift with virtual key 9 (VK_TAB).
  EXPECT_EQ(record->acceleratorEntries[1].fVirt, FVIRTKEY | FNOINVERT | FSHIFT);
  EXPECT_EQ(record->acceleratorEntries[1].key, 9);
  EXPECT_EQ(record->acceleratorEntries[1].cmd, 1213);

  EXPECT_EQ(CloseWindowObject(3), 1);
  DropWindowEvents();
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, before.liveBlocks);
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBytes, before.liveBytes);
}

// One open and close first, so the snapshot is taken with the handle table already made and only
// what the failed opens leave behind is measured.
TEST_F(OpenWindowTest, AWindowThatCannotBeMadeLeavesNothingBehind) {
  CloseWindowObject(OpenWindowObject(AnyNumber, 0, 0, 10, 10, "", WS_POPUP));  // the handle table exists
  DropWindowEvents();
  const platform::HeapCounts before = platform::HeapCountsOf(MainHeap);
  HWND noWindow = reinterpret_cast<HWND>(0x2000ABCD);
  // The owner handle names no window, so creation fails and both numbering modes return 0.
  EXPECT_EQ(OpenWindowObject(5, 0, 0, 100, 100, "", WS_POPUP, noWindow), 0);
  EXPECT_EQ(OpenWindowObject(AnyNumber, 0, 0, 100, 100, "", WS_POPUP, noWindow), 0);
  EXPECT_EQ(WindowHandleOf(5), nullptr);
  EXPECT_FALSE(UnregisterClassA("WindowClass_5", ProgramInstance));  // already gone
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, before.liveBlocks);
}

// Closing an owned window makes its owner active again, even with the drop property still set on
// the closed window.
TEST_F(OpenWindowTest, ClosingAnOwnedWindowHandsTheActivationBack) {
  const std::intptr_t owner = OpenWindowObject(AnyNumber, 0, 0, 300, 300, "owner", WS_POPUP);
  const std::intptr_t owned = OpenWindowObject(AnyNumber, 0, 0, 100, 100, "owned", WS_POPUP, WindowHandleOf(owner));
  ASSERT_EQ(GetActiveWindow(), WindowHandleOf(owned));
  SetPropA(WindowHandleOf(owned), "Rx_DropAccept", reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(CloseWindowObject(owned), 1);
  EXPECT_EQ(GetActiveWindow(), WindowHandleOf(owner));
}

// The state value 12345 matches none of the named states and maximizes, as asserted. After the
// restore, the window is back at its opening rectangle.
TEST_F(OpenWindowTest, StatesAreShownAsAsked) {
  const std::intptr_t handle = OpenWindowObject(AnyNumber, 10, 10, 100, 100, "", WS_POPUP);
  HWND window = WindowHandleOf(handle);
  struct Case {
    std::uint32_t state;
    DWORD expected;  // WS_MAXIMIZE / WS_MINIMIZE afterwards
  } cases[] = {
      {kWindowMaximized, WS_MAXIMIZE}, {12345, WS_MAXIMIZE}, {kWindowMinimized, WS_MINIMIZE}, {kWindowRestored, 0}};
  for (const Case& c : cases) {
    SetWindowState(handle, c.state);
    EXPECT_EQ(Style(window) & (WS_MAXIMIZE | WS_MINIMIZE), c.expected) << c.state;
  }
  EXPECT_TRUE(SameRect(WindowRect(window), {10, 10, 110, 110}));
}

// None of these numbers names the live window: fixed values, AnyNumber, the live handle with bit
// 30 flipped, and the live handle plus one. Every call must do nothing, and the live window must
// not become topmost.
TEST_F(OpenWindowTest, NumbersThatNameNoWindowDoNothing) {
  const std::intptr_t live = OpenWindowObject(AnyNumber, 0, 0, 100, 100, "", WS_POPUP);
  const ObjectNumber invented[] = {7, 12345, -7, AnyNumber, live ^ (ObjectNumber{1} << 30), live + 1};
  for (ObjectNumber number : invented) {
    EXPECT_EQ(WindowHandleOf(number), nullptr) << number;
    EXPECT_EQ(CloseWindowObject(number), 0) << number;
    SetWindowBackground(number, 0);
    KeepWindowOnTop(number, 1);
    SetWindowState(number, kWindowMaximized);
  }
  EXPECT_NE(WindowHandleOf(live), nullptr);
  EXPECT_FALSE(GetWindowLongA(WindowHandleOf(live), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// Windows opened by number 0, by number 20 and by AnyNumber all close. No recorded events are left
// afterwards.
TEST_F(OpenWindowTest, EndWindowsClosesEveryWindow) {
  std::vector<HWND> windows;
  for (ObjectNumber number : {ObjectNumber{0}, ObjectNumber{20}, AnyNumber, AnyNumber})
    windows.push_back(WindowHandleOf(OpenWindowObject(number, 0, 0, 10, 10, "", WS_POPUP)));
  EndWindows();
  for (HWND window : windows) EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
