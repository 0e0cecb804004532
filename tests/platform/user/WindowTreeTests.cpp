// How windows hang together: parents and owners, walks over top-level windows and descendants,
// class names, and the thread and process a window belongs to.
#include <cstring>
#include <utility>

#include "UserFixture.h"
#include "platform/user/ThreadIds.h"
#include "platform/user/WindowTree.h"

namespace {

using usertest::UserTest;

// Visit records each window and returns FALSE once the count reaches limit. For example, with
// limit 2 the second window makes 2 < 2 false, so the walk ends after two windows.
class WindowTreeTest : public UserTest {
 protected:
  // What a walk visits, stopping after `limit` windows.
  struct Walk {
    std::vector<HWND> seen;
    std::size_t limit = SIZE_MAX;
  };
  static BOOL Visit(HWND window, LPARAM data) {
    auto* walk = reinterpret_cast<Walk*>(data);
    walk->seen.push_back(window);
    return walk->seen.size() < walk->limit;
  }
};

TEST_F(WindowTreeTest, ParentsOwnersAndChildren) {
  HWND top = Create(WS_POPUP);
  HWND child = Create(WS_CHILD, top);
  HWND grandchild = Create(WS_CHILD, child);
  HWND ownedPopup = Create(WS_POPUP, child);  // owned by the top-level window of its parent
  HWND ownedOverlapped = Create(WS_OVERLAPPED, top);
  // GetParent reports the owner for an owned WS_POPUP but nullptr for an owned WS_OVERLAPPED,
  // while GW_OWNER gives top for both.
  struct Case {
    HWND window;
    HWND parent;
    HWND owner;
  } cases[] = {
      {top, nullptr, nullptr}, {child, top, nullptr},           {grandchild, child, nullptr},
      {ownedPopup, top, top},  {ownedOverlapped, nullptr, top}, {reinterpret_cast<HWND>(0x2000ABCD), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetParent(c.window), c.parent) << c.window;
    EXPECT_EQ(GetWindow(c.window, GW_OWNER), c.owner) << c.window;
  }
  EXPECT_EQ(GetWindow(ownedPopup, 5), nullptr);  // no other relation is known
  EXPECT_TRUE(IsChild(top, grandchild));
  EXPECT_TRUE(IsChild(child, grandchild));
  // A window is not its own child.
  EXPECT_FALSE(IsChild(grandchild, grandchild));
  EXPECT_FALSE(IsChild(top, ownedPopup));  // owned is not a child
  // A null parent has no children.
  EXPECT_FALSE(IsChild(nullptr, top));
}

TEST_F(WindowTreeTest, WalksVisitInCreationOrderAndStopWhenAsked) {
  HWND first = Create(WS_POPUP);
  HWND a = Create(WS_CHILD, first);
  HWND b = Create(WS_CHILD, first);
  HWND aChild = Create(WS_CHILD, a);
  HWND second = Create(WS_POPUP | WS_VISIBLE);

  Walk all;
  EXPECT_TRUE(EnumWindows(Visit, reinterpret_cast<LPARAM>(&all)));
  EXPECT_EQ(all.seen, (std::vector<HWND>{first, second}));  // hidden ones too, no children
  Walk below;
  EXPECT_TRUE(EnumChildWindows(first, Visit, reinterpret_cast<LPARAM>(&below)));
  EXPECT_EQ(below.seen, (std::vector<HWND>{a, aChild, b}));  // each child, then what is below it
  Walk topLevel;
  // A null parent makes EnumChildWindows walk the top-level windows, exactly as EnumWindows does.
  EXPECT_TRUE(EnumChildWindows(nullptr, Visit, reinterpret_cast<LPARAM>(&topLevel)));
  EXPECT_EQ(topLevel.seen, all.seen);

  Walk stopped{{}, 2};
  // When the callback stops the walk, the walk returns FALSE after exactly limit windows.
  EXPECT_FALSE(EnumChildWindows(first, Visit, reinterpret_cast<LPARAM>(&stopped)));
  EXPECT_EQ(stopped.seen.size(), 2u);
  // An unknown parent and a null callback both make the walk return FALSE.
  EXPECT_FALSE(EnumChildWindows(reinterpret_cast<HWND>(0x2000ABCD), Visit, 0));
  EXPECT_FALSE(EnumWindows(nullptr, 0));
}

// The state is static so the lambda captures nothing and can convert to the callback pointer. The
// first visit destroys second, and the walk never reaches it.
TEST_F(WindowTreeTest, AWalkSkipsWindowsTheCallbackDestroys) {
  HWND first = Create(WS_POPUP);
  HWND second = Create(WS_POPUP);
  static HWND victim = nullptr;
  static std::vector<HWND> seen;
  victim = second;
  seen.clear();
  EXPECT_TRUE(EnumWindows(
      [](HWND window, LPARAM) -> BOOL {
        seen.push_back(window);
        if (victim) DestroyWindow(std::exchange(victim, nullptr));
        return TRUE;
      },
      0));
  EXPECT_EQ(seen, (std::vector<HWND>{first}));
}

// The class name is copied the way the title is: at most size minus one characters plus a
// terminator. Size 5 gives "Test" and a count of 4.
TEST_F(WindowTreeTest, ClassNamesAreCopiedWithinTheBuffer) {
  HWND window = Create();
  char buffer[16];
  struct Case {
    int size;
    int copied;
    const char* text;
  } cases[] = {{16, 9, "TestClass"}, {10, 9, "TestClass"}, {5, 4, "Test"}, {1, 0, ""}};
  for (const Case& c : cases) {
    // Refilled for each case so every copy's terminator is checked against fresh x's.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetClassNameA(window, buffer, c.size), c.copied) << c.size;
    EXPECT_STREQ(buffer, c.text) << c.size;
  }
  // A size of 0 copies nothing and returns 0.
  EXPECT_EQ(GetClassNameA(window, buffer, 0), 0);
  EXPECT_EQ(GetClassNameA(reinterpret_cast<HWND>(0x2000ABCD), buffer, 16), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(WindowTreeTest, WindowsBelongToTheThreadThatMadeThem) {
  HWND window = Create();
  DWORD process = 0;
  // The thread id comes back as the return value, and the process id through the out pointer.
  EXPECT_EQ(GetWindowThreadProcessId(window, &process), GetCurrentThreadId());
  EXPECT_EQ(process, GetCurrentProcessId());
  EXPECT_NE(GetCurrentThreadId(), 0u);
  // A null out pointer is allowed and still yields the thread id.
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  // An unknown window returns 0 and sets the process id to 0 as well, overwriting the real id
  // stored above.
  EXPECT_EQ(GetWindowThreadProcessId(reinterpret_cast<HWND>(0x2000ABCD), &process), 0u);
  EXPECT_EQ(process, 0u);
}

}  // namespace
