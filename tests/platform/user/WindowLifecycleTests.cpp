// Windows coming and going: creation messages, refusals by the procedure, destruction order,
// and handles that name nothing.
#include <cstring>

#include "UserFixture.h"
#include "platform/user/Paint.h"
#include "platform/user/WindowGeometry.h"

namespace {

using usertest::Log;
using usertest::React;
using usertest::UserTest;

class WindowLifecycleTest : public UserTest {};

// Returning std::nullopt from React leaves each message unanswered by the hook, so creation goes
// ahead normally.
TEST_F(WindowLifecycleTest, CreationSendsNcCreateCreateSizeAndMoveWithTheCreateStruct) {
  int marker = 0;
  CREATESTRUCTA seen{};
  std::string seenName;
  React() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_CREATE) {
      // The struct and its name are copied here so the checks after creation do not read through
      // lParam.
      seen = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
      seenName = seen.lpszName;
    }
    return std::nullopt;
  };
  HWND window = CreateWindowExA(WS_EX_TOPMOST, "TestClass", "Title", WS_POPUP, 5, 6, 70, 80, nullptr,
                                nullptr, nullptr, &marker);
  ASSERT_NE(window, nullptr);
  // WM_SHOWWINDOW is in the filter but absent from the expected list, which shows that a window
  // created without WS_VISIBLE is never shown.
  EXPECT_EQ(Heard({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
            (std::vector<std::pair<HWND, UINT>>{{window, WM_NCCREATE}, {window, WM_CREATE}, {window, WM_SIZE}, {window, WM_MOVE}}));
  EXPECT_EQ(seen.lpCreateParams, &marker);
  EXPECT_EQ(seenName, "Title");
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.y, 6);
  EXPECT_EQ(seen.cx, 70);
  EXPECT_EQ(seen.cy, 80);
  EXPECT_EQ(seen.dwExStyle, WS_EX_TOPMOST);
  EXPECT_EQ(static_cast<DWORD>(seen.style), WS_POPUP);
  // These indexes assume the raw log holds exactly these four messages in order. WM_SIZE packs
  // height high and width low: (80 << 16) | 70 = 5242950. WM_MOVE gets (6 << 16) | 5 = 393221
  // because a frameless popup's client origin is its window origin.
  EXPECT_EQ(Log()[2].wParam, SIZE_RESTORED);
  EXPECT_EQ(Log()[2].lParam, (80 << 16) | 70);
  EXPECT_EQ(Log()[3].lParam, (6 << 16) | 5);
  EXPECT_FALSE(IsWindowVisible(window));
}

// Returning 0 from WM_NCCREATE or -1 from WM_CREATE makes creation fail; the window still gets
// WM_NCDESTROY, and its handle names nothing afterwards.
TEST_F(WindowLifecycleTest, TheProcedureCanRefuseTheWindow) {
  for (UINT refusing : {WM_NCCREATE, WM_CREATE}) {
    Log().clear();
    React() = [refusing](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == refusing) return refusing == WM_CREATE ? -1 : 0;
      return std::nullopt;
    };
    EXPECT_EQ(Create(), nullptr) << refusing;
    // The log is cleared before each attempt, so its first entry carries the handle the refused
    // window briefly had.
    HWND refused = Log().front().window;
    EXPECT_FALSE(IsWindow(refused));
    EXPECT_EQ(Log().back().message, WM_NCDESTROY) << refusing;
  }
}

TEST_F(WindowLifecycleTest, WsVisibleShowsAndActivatesTheNewWindow) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetForegroundWindow(), window);
  // A maximized popup covers the whole screen, which puts its far corner at (1024, 768) in this
  // setup.
  HWND maximized = Create(WS_POPUP | WS_VISIBLE | WS_MAXIMIZE);
  RECT rect;
  GetWindowRect(maximized, &rect);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 768);
  EXPECT_TRUE(GetWindowLongA(maximized, GWL_STYLE) & WS_MAXIMIZE);
}

// Creation fails for a WS_CHILD with no parent, for a parent handle that was never issued, and for
// a parent that has already been destroyed.
TEST_F(WindowLifecycleTest, ChildRequiresAParentAndUnknownParentsAreRefused) {
  EXPECT_EQ(Create(WS_CHILD), nullptr);
  EXPECT_EQ(Create(WS_POPUP, reinterpret_cast<HWND>(0x20001001)), nullptr);
  HWND parent = Create();
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(Create(WS_CHILD, parent), nullptr);
}

TEST_F(WindowLifecycleTest, DestroyReachesOwnedWindowsAndChildrenInOrder) {
  HWND top = Create(WS_POPUP | WS_VISIBLE);
  HWND child = Create(WS_CHILD | WS_VISIBLE, top);
  HWND grandchild = Create(WS_CHILD, child);
  HWND owned = Create(WS_POPUP, top);
  ASSERT_TRUE(top && child && grandchild && owned);
  // Cleared so that only the destruction messages are compared below.
  Log().clear();

  EXPECT_TRUE(DestroyWindow(top));
  // Owned windows are destroyed completely first. WM_DESTROY then runs down from the top through
  // its children, and WM_NCDESTROY comes back up from the deepest child.
  EXPECT_EQ(Heard({WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::pair<HWND, UINT>>{{owned, WM_DESTROY},
                                                {owned, WM_NCDESTROY},
                                                {top, WM_DESTROY},
                                                {child, WM_DESTROY},
                                                {grandchild, WM_DESTROY},
                                                {grandchild, WM_NCDESTROY},
                                                {child, WM_NCDESTROY},
                                                {top, WM_NCDESTROY}}));
  for (HWND gone : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(DestroyWindow(top));
  // Destroying the active top-level window leaves no foreground window.
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

// During WM_DESTROY the handle is still valid, but a nested DestroyWindow on it is refused.
TEST_F(WindowLifecycleTest, WindowIsStillThereDuringItsDestroyAndCannotBeDestroyedTwice) {
  HWND window = Create();
  BOOL existed = FALSE, secondDestroy = TRUE;
  React() = [&](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_DESTROY) {
      existed = IsWindow(self);
      secondDestroy = DestroyWindow(self);
    }
    return std::nullopt;
  };
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(existed);
  EXPECT_FALSE(secondDestroy);
  EXPECT_FALSE(IsWindow(window));
}

// The hook does not answer WM_CLOSE, so the default procedure handles it by destroying the window.
TEST_F(WindowLifecycleTest, WmCloseDestroysThroughTheDefaultProcedure) {
  HWND window = Create();
  EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window));
}

// Every call that takes a window refuses one that names nothing, without touching it.
TEST_F(WindowLifecycleTest, HandlesThatNameNothingAreRefused) {
  HWND destroyed = Create();
  ASSERT_TRUE(DestroyWindow(destroyed));
  HWND reused = Create();  // may take the freed slot; the old handle must still name nothing
  ASSERT_NE(reused, destroyed);
  // rect and point start with known values that are checked after the loop, to show that the
  // failed calls never wrote them.
  RECT rect{1, 2, 3, 4};
  POINT point{5, 6};
  char text[8] = "unset";
  PAINTSTRUCT paint{};
  // The bad handles are a destroyed window, arbitrary numbers, a value near the top of the address
  // range, and a GDI object handle, which is a real handle of another kind.
  for (HWND bad : {destroyed, reinterpret_cast<HWND>(0x1234), reinterpret_cast<HWND>(0x20000000),
                   reinterpret_cast<HWND>(~std::uintptr_t{0} - 7), reinterpret_cast<HWND>(GetStockObject(BLACK_BRUSH))}) {
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(IsWindowVisible(bad));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_FALSE(MoveWindow(bad, 0, 0, 1, 1, TRUE));
    EXPECT_FALSE(GetWindowRect(bad, &rect));
    EXPECT_FALSE(GetClientRect(bad, &rect));
    EXPECT_FALSE(ClientToScreen(bad, &point));
    EXPECT_FALSE(SetWindowTextA(bad, "x"));
    EXPECT_EQ(GetWindowTextA(bad, text, sizeof text), 0);
    // The text buffer, unlike rect and point, is expected to come back emptied.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetWindowLongA(bad, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLongA(bad, GWL_USERDATA, 5), 0);
    EXPECT_FALSE(SetPropA(bad, "p", reinterpret_cast<HANDLE>(1)));
    EXPECT_EQ(GetPropA(bad, "p"), nullptr);
    EXPECT_EQ(RemovePropA(bad, "p"), nullptr);
    EXPECT_EQ(SendMessageA(bad, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(bad, WM_USER, 0, 0));
    EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
    EXPECT_EQ(BeginPaint(bad, &paint), nullptr);
    EXPECT_EQ(GetDC(bad), nullptr);
    EXPECT_EQ(DefWindowProcA(bad, WM_CLOSE, 0, 0), 0);
    // A message addressed to a bad window is neither dispatched nor matched by a window filter.
    MSG message{bad, WM_USER, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&message), 0);
    EXPECT_FALSE(PeekMessageA(&message, bad, 0, 0, PM_REMOVE));
  }
  // rect and point still hold their starting values after every failed call.
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(point.x, 5);
  // The window that may reuse the freed slot is untouched by calls made on the stale handle.
  EXPECT_TRUE(IsWindow(reused));
}

}  // namespace
