// What a window keeps for the program: title, pointer-wide values, subclassing, properties.
#include <cstring>

#include "UserFixture.h"
#include "platform/kernel/Module.h"

namespace {

using usertest::Log;
using usertest::UserTest;

class WindowDataTest : public UserTest {};

// GetWindowTextA copies at most size minus one characters, ends the copy with a terminator and
// returns how many characters it copied. For example, size 5 with the title "Lanes" gives "Lane"
// and 4, and size 1 gives only the terminator and 0.
TEST_F(WindowDataTest, TitleIsCopiedWithinTheCallersBuffer) {
  HWND window = Create();
  ASSERT_TRUE(SetWindowTextA(window, "Lanes"));
  char buffer[16];
  // Filling with 'x' means a copy left without a terminator would show up as trailing x's in
  // EXPECT_STREQ. The buffer is not refilled between cases, which works because each case writes
  // its own terminator.
  std::memset(buffer, 'x', sizeof buffer);
  struct Case {
    int size;
    int copied;
    const char* text;
  } cases[] = {{16, 5, "Lanes"}, {6, 5, "Lanes"}, {5, 4, "Lane"}, {1, 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetWindowTextA(window, buffer, c.size), c.copied) << c.size;
    EXPECT_STREQ(buffer, c.text) << c.size;
  }
  // Refilled so the size 0 call below can show that even buffer[0] is left alone.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(GetWindowTextA(window, buffer, 0), 0);
  EXPECT_EQ(buffer[0], 'x');  // a zero size writes nothing at all
  // A null buffer is refused with 0 rather than written through.
  EXPECT_EQ(GetWindowTextA(window, nullptr, 16), 0);
  // A null title is accepted and empties the title, so the next read copies 0 characters.
  EXPECT_TRUE(SetWindowTextA(window, nullptr));
  EXPECT_EQ(GetWindowTextA(window, buffer, 16), 0);
}

// The HMENU argument of a child window becomes its id, so GWL_ID starts at 42.
TEST_F(WindowDataTest, WindowLongsReadAndWritePointerWideValues) {
  HWND parent = Create();
  HWND window = CreateWindowExA(WS_EX_CLIENTEDGE, "TestClass", "", WS_CHILD | WS_BORDER, 0, 0, 10, 10, parent,
                                reinterpret_cast<HMENU>(std::uintptr_t{42}), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  // This value only comes back unchanged if the slot keeps the full LONG_PTR width.
  const LONG_PTR wide = LONG_PTR{0x7123456789};  // does not fit 32 bits
  struct Case {
    int index;
    LONG_PTR initial;
    LONG_PTR next;
  } cases[] = {
      {GWL_USERDATA, 0, wide},
      {GWL_ID, 42, 43},
      {GWL_EXSTYLE, WS_EX_CLIENTEDGE, WS_EX_TOPMOST},
      {GWL_STYLE, static_cast<LONG_PTR>(WS_CHILD | WS_BORDER), static_cast<LONG_PTR>(WS_CHILD | WS_CAPTION)},
  };
  // For each index, a read gives the initial value, SetWindowLongA hands back that same previous
  // value, and a second read gives the new one.
  for (const Case& c : cases) {
    EXPECT_EQ(GetWindowLongA(window, c.index), c.initial) << c.index;
    EXPECT_EQ(SetWindowLongA(window, c.index, c.next), c.initial) << c.index;
    EXPECT_EQ(GetWindowLongA(window, c.index), c.next) << c.index;
  }
  // GWL_HWNDPARENT and GWL_HINSTANCE can be read and reflect the parent and module that were given
  // at creation.
  EXPECT_EQ(GetWindowLongA(window, GWL_HWNDPARENT), reinterpret_cast<LONG_PTR>(parent));
  EXPECT_EQ(GetWindowLongA(window, GWL_HINSTANCE), reinterpret_cast<LONG_PTR>(GetModuleHandleA(nullptr)));
  // An index that names no slot reads as 0, and writing to it also returns 0.
  EXPECT_EQ(GetWindowLongA(window, 12345), 0);
  EXPECT_EQ(SetWindowLongA(window, 12345, 1), 0);
  EXPECT_EQ(SetWindowLongA(window, GWL_HINSTANCE, 1), 0);  // read only
}

// Changing GWL_STYLE neither hides the window nor takes away its activation.
TEST_F(WindowDataTest, StyleChangesLeaveTheShowStateAlone) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_BORDER));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetForegroundWindow(), window);
  // WS_VISIBLE stays set even though the value that was written left it out.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), WS_POPUP | WS_BORDER | WS_VISIBLE);
}

// The display subclasses the caller's window this way and hands on what it does not handle.
WNDPROC previousProcedure = nullptr;
// These are globals because a WNDPROC is a plain function pointer and cannot capture state; the
// test clears subclassHeard before use.
std::vector<UINT> subclassHeard;

// It answers WM_USER + 1 itself with 77 and passes everything else through CallWindowProcA, so
// previousProcedure must be set before the first message arrives.
LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  subclassHeard.push_back(message);
  if (message == WM_USER + 1) return 77;
  return CallWindowProcA(previousProcedure, window, message, wParam, lParam);
}

TEST_F(WindowDataTest, SubclassingThroughTheProcedureValue) {
  HWND window = Create();
  subclassHeard.clear();
  // SetWindowLongA returns the old procedure, and it is stored before any message is sent to the
  // subclassed window.
  previousProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  // The old procedure is the fixture's RecordingProc, so Log() shows only what was handed on to
  // it.
  ASSERT_EQ(previousProcedure, &usertest::RecordingProc);
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
  // Cleared so that messages from before the subclassing do not count.
  Log().clear();

  EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 77);
  // A message that is handed on returns whatever the old procedure returned, which is 0 here.
  EXPECT_EQ(SendMessageA(window, WM_USER + 2, 0, 0), 0);
  EXPECT_EQ(subclassHeard, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  ASSERT_EQ(Log().size(), 1u);  // only what the subclass handed on reached the old procedure
  EXPECT_EQ(Log()[0].message, WM_USER + 2u);

  EXPECT_EQ(SetWindowLongA(window, GWL_WNDPROC, 0), 0);  // a null procedure is refused
  // The refused null leaves the subclass in place.
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
  // Calling through a null procedure does nothing and returns 0.
  EXPECT_EQ(CallWindowProcA(nullptr, window, WM_USER, 0, 0), 0);
}

// Property names are matched without regard to case and belong to one window only; integer keys
// made with MAKEINTRESOURCEA are kept apart from string names.
TEST_F(WindowDataTest, PropertiesByNameWithoutCase) {
  HWND window = Create();
  HWND other = Create();
  auto handle = [](std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); };
  EXPECT_TRUE(SetPropA(window, "rx_dxpaint", handle(1)));
  EXPECT_EQ(GetPropA(window, "RX_DXPAINT"), handle(1));
  EXPECT_EQ(GetPropA(other, "rx_dxpaint"), nullptr);
  EXPECT_TRUE(SetPropA(window, "Rx_DxPaint", handle(2)));  // same name: replaced
  EXPECT_EQ(GetPropA(window, "rx_dxpaint"), handle(2));
  EXPECT_TRUE(SetPropA(window, MAKEINTRESOURCEA(7), handle(3)));
  EXPECT_EQ(GetPropA(window, MAKEINTRESOURCEA(7)), handle(3));
  // A null name is refused.
  EXPECT_FALSE(SetPropA(window, nullptr, handle(4)));

  // RemovePropA returns the removed value, so a second removal finds nothing and returns null.
  EXPECT_EQ(RemovePropA(window, "rx_dxpaint"), handle(2));
  EXPECT_EQ(RemovePropA(window, "rx_dxpaint"), nullptr);
  EXPECT_EQ(GetPropA(window, "rx_dxpaint"), nullptr);
  // Removing the string-named property leaves the integer-keyed one as it was.
  EXPECT_EQ(GetPropA(window, MAKEINTRESOURCEA(7)), handle(3));
}

}  // namespace
