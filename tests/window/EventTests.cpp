// The event stage of the window procedure: recorded events and their merging, which library
// window a message belongs to, backgrounds, commands, and what is passed on to descendants.
#include "WindowFixture.h"
#include "platform/gdi/PixelDc.h"
#include "platform/user/Paint.h"

namespace {

using windowtest::Heard;
using windowtest::PlainLog;
using windowtest::WindowTest;
using Events = std::vector<std::pair<std::int32_t, ObjectNumber>>;

// Each test starts with one pop-up window opened through the library and an empty event queue, so
// the events it takes are only those its own messages caused.
class EventTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    handle_ = OpenWindowObject(AnyNumber, 100, 100, 200, 100, "events", WS_POPUP);
    window_ = WindowHandleOf(handle_);
    ASSERT_NE(window_, nullptr);
    // Pumping and then taking the events discards whatever opening the window queued.
    Pump();
    TakeEvents();
  }

  // The window's client area erased on 32-bit pixels, as a paint would; the top-left pixel.
  std::uint32_t ErasedPixel(LRESULT* result = nullptr) const {
    // The four pixels start as a marker colour, so a pixel the erase missed would still read
    // 0x00123456.
    std::vector<std::uint32_t> pixels(4, 0x00123456);
    // Describes a 2×2 surface of 32-bit pixels with 8 bytes per row. The masks put red in the
    // third byte and blue in the lowest, the layout the expected colours are written in.
    HDC dc = platform::CreatePixelDc({reinterpret_cast<BYTE*>(pixels.data()), 2, 2, 8, 32, 0xFF0000, 0xFF00, 0xFF});
    // SendMessageA runs the window procedure before returning, so the result and the pixels are
    // ready to read right after.
    LRESULT erased = SendMessageA(window_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    platform::DeletePixelDc(dc);
    if (result) *result = erased;
    return pixels[0];
  }

  std::intptr_t handle_ = 0;
  HWND window_ = nullptr;
};

// WM_CLOSE must return 0 and leave the window alive. It is recorded as an event and sets
// eventWindow to the window's handle.
TEST_F(EventTest, CloseIsRecordedNotObeyed) {
  EXPECT_EQ(SendMessageA(window_, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_EQ(TakeEvents(), (Events{{WM_CLOSE, handle_}}));
  EXPECT_EQ(WindowLibrary->eventWindow, handle_);
}

// Each case sends its messages and then takes the queue, so every case starts empty. A second
// activation directly after the first merges into it, but one with a move in between is kept.
// Deactivation records nothing, and restored and minimized sizes collapse into a single WM_SIZE.
TEST_F(EventTest, ARepeatOfTheNewestEventIsMerged) {
  // A second window, whose activations must stay separate from the first window's.
  const std::intptr_t other = OpenWindowObject(AnyNumber, 0, 0, 50, 50, "other", WS_POPUP | kOpenHidden);
  TakeEvents();
  HWND otherWindow = WindowHandleOf(other);
  struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LRESULT result;
  };
  // result is what SendMessageA must return: 1 for activations and 0 for moves and sizes.
  const Message activate{window_, WM_ACTIVATE, WA_ACTIVE, 1}, move{window_, WM_MOVE, 0, 0};
  const Message inactive{window_, WM_ACTIVATE, WA_INACTIVE, 1}, size{window_, WM_SIZE, SIZE_RESTORED, 0};
  const Message minimized{window_, WM_SIZE, SIZE_MINIMIZED, 0},
      otherActivate{otherWindow, WM_ACTIVATE, WA_CLICKACTIVE, 1};
  struct Case {
    const char* what;
    std::vector<Message> sent;
    Events expected;
  } cases[] = {
      {"activation twice", {activate, activate}, {{kActivateEvent, handle_}}},
      {"activation, move, activation",
       {activate, move, activate},
       {{kActivateEvent, handle_}, {WM_MOVE, handle_}, {kActivateEvent, handle_}}},
      {"deactivation", {inactive}, {}},
      {"sizes", {size, size, minimized}, {{WM_SIZE, handle_}}},
      {"two windows",
       {activate, otherActivate, activate},
       {{kActivateEvent, handle_}, {kActivateEvent, other}, {kActivateEvent, handle_}}},
  };
  for (const Case& c : cases) {
    for (const Message& m : c.sent)
      EXPECT_EQ(SendMessageA(m.window, m.message, m.wParam, 0), m.result) << c.what << " " << m.message;
    EXPECT_EQ(TakeEvents(), c.expected) << c.what;
  }
}

// The library procedure is called directly on windows the library did not open. A descendant's
// move is recorded against the library window above it, while its size is answered with 1 and not
// recorded.
TEST_F(EventTest, MessagesOfWindowsBelowBelongToTheLibraryWindowAbove) {
  HWND child = Plain(WS_CHILD | WS_VISIBLE, window_);
  HWND grandchild = Plain(WS_CHILD | WS_VISIBLE, child);
  HWND stranger = Plain(WS_POPUP);
  TakeEvents();
  // The library's procedure as a subclass of windows that are not library windows themselves.
  EXPECT_EQ(LibraryWindowProc(grandchild, WM_MOVE, 0, 0), 0);
  EXPECT_EQ(WindowLibrary->eventWindow, handle_);
  EXPECT_EQ(LibraryWindowProc(grandchild, WM_SIZE, SIZE_RESTORED, 0), 1);  // not its own size
  EXPECT_EQ(TakeEvents(), (Events{{WM_MOVE, handle_}}));

  // A window with no library window above it gets the same return values, but nothing is recorded
  // and eventWindow becomes -1.
  EXPECT_EQ(LibraryWindowProc(stranger, WM_MOVE, 0, 0), 0);
  EXPECT_EQ(LibraryWindowProc(stranger, WM_SIZE, SIZE_RESTORED, 0), 1);
  EXPECT_EQ(WindowLibrary->eventWindow, -1);
  EXPECT_TRUE(TakeEvents().empty());
  // An owned pop-up belongs to its owner through GetParent.
  HWND popup = Plain(WS_POPUP, window_);
  EXPECT_EQ(LibraryWindowProc(popup, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(TakeEvents(), (Events{{WM_CLOSE, handle_}}));
}

// At first the class colour erases, and each erase is itself recorded as an event.
TEST_F(EventTest, TheBackgroundColourErasesUntilItIsTakenAway) {
  LRESULT result = 0;
  const std::uint32_t classColour = 0x00F0F0F0;  // COLOR_BTNFACE
  EXPECT_EQ(ErasedPixel(&result), classColour);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(TakeEvents(), (Events{{WM_ERASEBKGND, handle_}}));

  // A colour given with red in the low byte must come out as 0x00FF0000 on this surface, whose red
  // mask is 0xFF0000.
  SetWindowBackground(handle_, 0x0000FF);  // red, red in the low byte
  EXPECT_EQ(ErasedPixel(&result), 0x00FF0000u);
  EXPECT_EQ(result, 1);
  // The record is looked up once and read again after later calls, so its brush field shows each
  // change directly.
  const auto* record = LookupObjectAs<WindowRecord>(WindowTable, handle_);
  HBRUSH brush = record->backgroundBrush;
  MSG paint;
  // Setting a new colour must queue a repaint. Pumping handles that paint, so the check after the
  // repeat call sees only what the repeat queues.
  ASSERT_TRUE(PeekMessageA(&paint, window_, WM_PAINT, WM_PAINT, PM_NOREMOVE));  // repainted
  Pump();
  Pump();

  SetWindowBackground(handle_, 0x0000FF);  // the same colour: nothing at all
  EXPECT_EQ(record->backgroundBrush, brush);
  EXPECT_FALSE(PeekMessageA(&paint, window_, WM_PAINT, WM_PAINT, PM_NOREMOVE));

  // -1 removes the brush entirely, and erasing falls back to the class colour.
  SetWindowBackground(handle_, -1);
  EXPECT_EQ(record->backgroundBrush, nullptr);
  EXPECT_EQ(ErasedPixel(), classColour);
}

// When lParam is null, as for menus and accelerators, the result is kMenuEvent with the id as data
// and type -1, whatever the high word holds. Control 7 gives kGadgetEvent with its notification
// code as type, while the control numbered -10000 still reports a menu event.
TEST_F(EventTest, CommandsFromMenusControlsAndAccelerators) {
  HWND control = Plain(WS_CHILD | WS_VISIBLE, window_, {0, 0, 10, 10}, 7);
  HWND menuControl = Plain(WS_CHILD | WS_VISIBLE, window_, {0, 0, 10, 10}, -10000);
  struct Case {
    const char* what;
    WPARAM wParam;
    HWND from;
    std::int32_t code, data, type;
  } cases[] = {
      {"menu item", MAKEWPARAM(40, 0), nullptr, kMenuEvent, 40, -1},
      {"control", MAKEWPARAM(7, 5), control, kGadgetEvent, 7, 5},
      {"control standing for a menu item", MAKEWPARAM(41, 0), menuControl, kMenuEvent, 41, -1},
      {"other accelerator", MAKEWPARAM(99, 1), nullptr, kMenuEvent, 99, -1},
  };
  for (const Case& c : cases) {
    // Resetting the three fields to -1 before each send makes sure each case's values were written
    // by that command, not left over from the previous case.
    WindowLibrary->eventCode = WindowLibrary->eventData = WindowLibrary->eventType = -1;
    EXPECT_EQ(SendMessageA(window_, WM_COMMAND, c.wParam, reinterpret_cast<LPARAM>(c.from)), 0) << c.what;
    EXPECT_EQ(WindowLibrary->eventCode, c.code) << c.what;
    EXPECT_EQ(WindowLibrary->eventData, c.data) << c.what;
    EXPECT_EQ(WindowLibrary->eventType, c.type) << c.what;
  }
  EXPECT_TRUE(TakeEvents().empty());  // commands are not queued
}

// WM_SYSCOLORCHANGE must reach the child and then the grandchild, in that order. The unrelated
// pop-up must never hear it.
TEST_F(EventTest, SystemColourChangesReachEveryWindowBelow) {
  HWND child = Plain(WS_CHILD, window_);
  HWND grandchild = Plain(WS_CHILD, child);
  Plain(WS_POPUP);  // not below: never reached
  // Clearing the log first keeps the plain windows' creation messages out of the check.
  PlainLog().clear();
  SendMessageA(window_, WM_SYSCOLORCHANGE, 0, 0);
  std::vector<HWND> reached;
  for (const Heard& heard : PlainLog())
    if (heard.message == WM_SYSCOLORCHANGE) reached.push_back(heard.window);
  EXPECT_EQ(reached, (std::vector<HWND>{child, grandchild}));
}

}  // namespace
