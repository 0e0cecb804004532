// The message queue: order, PM_NOREMOVE, filters, WM_PAINT generation and painting, dispatching
// and character translation.
#include <vector>

#include "UserFixture.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelDc.h"
#include "platform/user/Keys.h"
#include "platform/user/Paint.h"

namespace {

using usertest::Log;
using usertest::React;
using usertest::UserTest;

// MessageQueueTest adds nothing to UserTest, so each test starts from a reset window system with
// "TestClass" registered and every message its procedure hears recorded in Log().
class MessageQueueTest : public UserTest {};

// Two posts, one for a window and one for no window, must come back in posting order. A
// PM_NOREMOVE peek reports the head without taking it, so the next PM_REMOVE peek returns that
// same message with its wParam and lParam.
TEST_F(MessageQueueTest, PostedMessagesComeInOrderAndNoRemoveLeavesThem) {
  HWND window = Create();
  ASSERT_TRUE(PostMessageA(window, WM_USER + 1, 11, 12));
  ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 2, 21, 22));
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, window);
  EXPECT_EQ(message.message, WM_USER + 1u);
  EXPECT_EQ(message.wParam, 11u);
  EXPECT_EQ(message.lParam, 12);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_EQ(message.message, WM_USER + 2u);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  // On an empty queue, a peek with a null MSG pointer also returns FALSE.
  EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

// Four messages wait: WM_USER+1 and +4 for first, +2 for second, and +3 for no window. Each case
// expects the first match in posting order. For example, first with the range WM_USER+2 to +9
// passes over +1, which lies below the range, and finds +4.
TEST_F(MessageQueueTest, FiltersByWindowAndRange) {
  HWND first = Create();
  HWND second = Create();
  PostMessageA(first, WM_USER + 1, 0, 0);
  PostMessageA(second, WM_USER + 2, 0, 0);
  PostMessageA(nullptr, WM_USER + 3, 0, 0);
  PostMessageA(first, WM_USER + 4, 0, 0);
  struct Case {
    HWND window;
    UINT low, high;
    UINT expected;  // 0: nothing matches
  } cases[] = {
      {second, 0, 0, WM_USER + 2},
      {reinterpret_cast<HWND>(-1), 0, 0, WM_USER + 3},  // only messages for no window
      {first, WM_USER + 2, WM_USER + 9, WM_USER + 4},
      {nullptr, WM_USER + 3, WM_USER + 3, WM_USER + 3},
      {second, WM_USER + 3, WM_USER + 9, 0},
      {nullptr, WM_USER + 5, WM_USER + 9, 0},
  };
  // Every peek uses PM_NOREMOVE, so the queue is the same for each case and their order does not
  // matter.
  for (const Case& c : cases) {
    MSG message{};
    BOOL found = PeekMessageA(&message, c.window, c.low, c.high, PM_NOREMOVE);
    // Streaming the expected number names the case that failed; 0 means no match was expected.
    EXPECT_EQ(found, c.expected != 0) << c.expected;
    if (found) {
      EXPECT_EQ(message.message, c.expected);
    }
  }
}

// A shown window has a pending paint, but its WM_PAINT is only reported after the posted WM_USER
// has been taken.
TEST_F(MessageQueueTest, PaintComesWhenNothingElseWaitsAndStaysUntilValidated) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);  // shown: its whole client area needs painting
  PostMessageA(window, WM_USER, 0, 0);
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER);
  for (int round = 0; round < 2; ++round) {  // peeking, even with PM_REMOVE, does not validate
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    EXPECT_EQ(message.hwnd, window);
  }
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE));  // out of range
  DispatchMessageA(&message);  // the default procedure validates
  // The dispatch validated the window, so no further WM_PAINT is made and the queue is empty.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

// Only the second invalidation asks for erasing, yet BeginPaint sends exactly one WM_ERASEBKGND.
// rcPaint is the union of both rectangles clipped to the 200x100 client area: {10,10,20,20} joined
// with {150,50,400,400} gives {10,10,400,400}, which is clipped to {10,10,200,100}.
TEST_F(MessageQueueTest, BeginPaintErasesReportsTheUpdateRectangleAndValidates) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
  // Pump dispatches the paint from showing the window, and clearing the log leaves only what
  // BeginPaint sends for Heard to see.
  Pump();
  Log().clear();
  MSG message;

  RECT first{10, 10, 20, 20}, second{150, 50, 400, 400};
  InvalidateRect(window, &first, FALSE);
  InvalidateRect(window, &second, TRUE);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(paint.hdc, dc);
  EXPECT_EQ(Heard({WM_ERASEBKGND}).size(), 1u);
  EXPECT_FALSE(paint.fErase);  // the class brush erased it
  EXPECT_EQ(paint.rcPaint.left, 10);
  EXPECT_EQ(paint.rcPaint.top, 10);
  EXPECT_EQ(paint.rcPaint.right, 200);  // clipped to the client area
  EXPECT_EQ(paint.rcPaint.bottom, 100);
  // While painting, the DC reports the 32-bit depth of the desktop mode that the fixture sets.
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_TRUE(EndPaint(window, &paint));
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);  // given back
  // EndPaint validated the window, so no WM_PAINT is waiting.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));

  // This rectangle lies wholly outside the client area, so even with erase asked for it leaves
  // nothing to paint.
  RECT outside{300, 300, 400, 400};
  InvalidateRect(window, &outside, TRUE);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

// The hidden window keeps its invalid area but makes no WM_PAINT. Showing it brings the paint out,
// and hiding it again withdraws the paint with no validation in between.
TEST_F(MessageQueueTest, HiddenWindowsAreNotPainted) {
  HWND window = Create();
  EXPECT_TRUE(InvalidateRect(window, nullptr, TRUE));
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  ShowWindow(window, SW_SHOW);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

// The pixel DC spans the vector's 6x4 pixels, which is larger than the 4x3 client area, and every
// pixel starts at the fill value. The default erase must return 1 and paint only the client area
// with the fixture's black class brush.
TEST_F(MessageQueueTest, DefaultEraseFillsAPixelContextWithTheClassBrush) {
  HWND window = Create(WS_POPUP, nullptr, {0, 0, 4, 3});
  std::vector<std::uint32_t> pixels(6 * 4, 0xDEADBEEF);
  HDC dc = platform::CreatePixelDc({reinterpret_cast<BYTE*>(pixels.data()), 6, 4, 24, 32, 0xFF0000, 0xFF00, 0xFF});
  EXPECT_EQ(DefWindowProcA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  // Pixel (x, y) is at index y*6+x. Only x<4 and y<3 lie inside the client area, so (4,0) at index
  // 4 must keep the fill value.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(pixels[static_cast<std::size_t>(y * 6 + x)], x < 4 && y < 3 ? 0u : 0xDEADBEEF) << x << "," << y;
  platform::DeletePixelDc(dc);

  // A DC from GetDC also takes the default erase. Releasing it succeeds once, and the second
  // ReleaseDC returns 0.
  HDC info = GetDC(window);
  EXPECT_EQ(DefWindowProcA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(info), 0), 1);
  EXPECT_EQ(ReleaseDC(window, info), 1);
  EXPECT_EQ(ReleaseDC(window, info), 0);
}

// Destroying a window drops the message posted for it, while the other window's message stays
// queued.
TEST_F(MessageQueueTest, DestroyedWindowsLoseTheirPostedMessages) {
  HWND gone = Create();
  HWND staying = Create();
  PostMessageA(gone, WM_USER, 0, 0);
  PostMessageA(staying, WM_USER + 1, 0, 0);
  DestroyWindow(gone);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, staying);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

// React answers WM_USER with twice wParam. SendMessageA returns that answer directly (21 gives
// 42), and dispatching a hand-built MSG reaches the same procedure (5 gives 10). A null MSG, or a
// MSG with no window, dispatches to nothing and returns 0.
TEST_F(MessageQueueTest, SendCallsAtOnceAndDispatchReachesTheWindow) {
  HWND window = Create();
  React() = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) return static_cast<LRESULT>(wParam * 2);
    return std::nullopt;
  };
  EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 42);
  MSG message{window, WM_USER, 5, 0, 0, {}};
  EXPECT_EQ(DispatchMessageA(&message), 10);
  EXPECT_EQ(DispatchMessageA(nullptr), 0);
  message.hwnd = nullptr;
  EXPECT_EQ(DispatchMessageA(&message), 0);
}

// Posting stops being accepted after 10000 messages; the 20000 bound keeps the loop finite if
// posting never failed.
TEST_F(MessageQueueTest, QueueHasALimit) {
  HWND window = Create();
  int accepted = 0;
  while (accepted < 20000 && PostMessageA(window, WM_USER, 0, 0)) ++accepted;
  EXPECT_EQ(accepted, 10000);
}

// TranslateMessage after the key message was taken: the character is the next message.
TEST_F(MessageQueueTest, TranslateGivesCharactersWithShiftAndControl) {
  // Each case queues its held keys and then the key itself as key-downs, drains the queue while
  // translating each message, and checks the last message taken against the expected character.
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  struct Case {
    std::vector<int> held;  // scan codes pressed before the key
    int scanCode;
    UINT message;  // 0: no character
    WPARAM character;
  } cases[] = {
      {{}, 0x1E, WM_CHAR, 'a'},
      {{0x2A}, 0x1E, WM_CHAR, 'A'},
      {{0x36}, 0x03, WM_CHAR, '@'},
      {{0x1D}, 0x1E, WM_CHAR, 1},
      {{}, 0x39, WM_CHAR, ' '},
      {{}, 0x1C, WM_CHAR, '\r'},
      {{}, 0x4F, WM_CHAR, '1'},  // keypad 1
      {{}, 0x35, WM_CHAR, '/'},
      {{0x38}, 0x1F, WM_SYSCHAR, 's'},
      {{}, 0xC8, 0, 0},  // Up gives no character
      {{}, 0x3B, 0, 0},  // nor F1
  };
  for (const Case& c : cases) {
    // Held keys go down first so their state is in force when the key's own key-down is taken and
    // translated.
    for (int held : c.held) platform::headless::QueueKey(held, true);
    platform::headless::QueueKey(c.scanCode, true);
    MSG message;
    std::vector<MSG> taken;
    // Dispatching WM_PAINT validates the shown window. The assertion guards against a paint that
    // never leaves, which would stop the loop from ending and add paints to taken.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_PAINT) {
        DispatchMessageA(&message);
        ASSERT_FALSE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
        continue;
      }
      taken.push_back(message);
      // Every message that is not a character, including the key-downs for Up and F1 that make no
      // character, must make TranslateMessage return TRUE, and the characters themselves FALSE.
      EXPECT_EQ(TranslateMessage(&message), message.message != WM_CHAR && message.message != WM_SYSCHAR);
    }
    // The character, if any, came right after the key-down that made it.
    ASSERT_FALSE(taken.empty());
    // For Up and F1 the last message taken is a key-down, so hasCharacter must be false.
    bool hasCharacter = taken.back().message == WM_CHAR || taken.back().message == WM_SYSCHAR;
    EXPECT_EQ(hasCharacter, c.message != 0) << c.scanCode;
    if (hasCharacter) {
      ASSERT_GE(taken.size(), 2u);
      const MSG& character = taken.back();
      EXPECT_EQ(character.message, c.message) << c.scanCode;
      EXPECT_EQ(character.wParam, c.character) << c.scanCode;
      EXPECT_EQ(character.hwnd, window);
      // The character keeps the lParam of the key-down taken just before it.
      EXPECT_EQ(character.lParam, taken[taken.size() - 2].lParam);
    }
    // Releasing every key and pumping leaves no key down, so the next case starts with no modifier
    // held.
    for (int held : c.held) platform::headless::QueueKey(held, false);
    platform::headless::QueueKey(c.scanCode, false);
    Pump();
  }
  // A message that is not a key, and a null pointer, both translate to nothing.
  MSG notKey{window, WM_USER, 0, 0, 0, {}};
  EXPECT_FALSE(TranslateMessage(&notKey));
  EXPECT_FALSE(TranslateMessage(nullptr));
}

}  // namespace
