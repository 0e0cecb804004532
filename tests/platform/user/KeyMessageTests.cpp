// Host keys turned into key messages: virtual keys, lParam bits, Alt's system keys, listeners
// first, and the host's request to close.
#include "UserFixture.h"
#include "platform/user/Keys.h"

namespace {

using usertest::Log;
using usertest::UserTest;

class KeyMessageTest : public UserTest {
 protected:
  // Every key message the pump posts, taken off the queue (a bounded number, so a filter that
  // lets something else through fails instead of hanging).
  static std::vector<MSG> TakeKeys() {
    std::vector<MSG> keys;
    MSG message;
    while (keys.size() < 100 && PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
      EXPECT_GE(message.message, WM_KEYFIRST);
      EXPECT_LE(message.message, WM_KEYLAST);
      keys.push_back(message);
    }
    return keys;
  }
};

TEST(VirtualKeyOfScanCode, CoversTheKeysTheGameAndRuntimeUse) {
  struct Case {
    int scanCode;
    BYTE key;
  } cases[] = {
      {0x01, VK_ESCAPE}, {0x1E, 'A'},       {0x2C, 'Z'},        {0x0B, '0'},       {0x02, '1'},
      {0x3B, VK_F1},     {0x44, VK_F10},    {0x58, VK_F12},     {0x57, 0x7A},      {0xC8, VK_UP},
      {0xD0, VK_DOWN},   {0xCB, VK_LEFT},   {0xCD, VK_RIGHT},   {0x0F, VK_TAB},    {0x1C, VK_RETURN},
      {0x9C, VK_RETURN}, {0x39, VK_SPACE},  {0x0E, VK_BACK},    {0x2A, VK_SHIFT},  {0x36, VK_SHIFT},
      {0x1D, VK_CONTROL}, {0x9D, VK_CONTROL}, {0x38, VK_MENU},  {0xB8, VK_MENU},   {0x52, VK_NUMPAD0},
      {0x49, 0x69},      {0x37, VK_MULTIPLY}, {0xB5, VK_DIVIDE}, {0xD2, VK_INSERT}, {0xD3, VK_DELETE},
      {0xC7, VK_HOME},   {0xCF, VK_END},    {0xC9, VK_PRIOR},   {0xD1, VK_NEXT},   {0x00, 0},
      {0x54, 0},         {0xFF, 0},         {-1, 0},            {256, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyOfScanCode(c.scanCode), c.key) << c.scanCode;
}

TEST_F(KeyMessageTest, KeysBecomeMessagesForTheFocusWindow) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  struct Step {
    int scanCode;
    bool down;
    UINT message;
    WPARAM key;
    DWORD lParam;
  } steps[] = {
      {0x1E, true, WM_KEYDOWN, 'A', 0x001E0001},
      {0x1E, true, WM_KEYDOWN, 'A', 0x401E0001},  // held: a repeat has bit 30 set
      {0x1E, false, WM_KEYUP, 'A', 0xC01E0001},
      {0xC8, true, WM_KEYDOWN, VK_UP, 0x01480001},  // extended key
      {0xC8, false, WM_KEYUP, VK_UP, 0xC1480001},
      {0x44, true, WM_SYSKEYDOWN, VK_F10, 0x00440001},
      {0x44, false, WM_SYSKEYUP, VK_F10, 0xC0440001},
  };
  for (const Step& step : steps) platform::headless::QueueKey(step.scanCode, step.down);
  std::vector<MSG> keys = TakeKeys();
  ASSERT_EQ(keys.size(), std::size(steps));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].hwnd, window) << i;
    EXPECT_EQ(keys[i].message, steps[i].message) << i;
    EXPECT_EQ(keys[i].wParam, steps[i].key) << i;
    EXPECT_EQ(static_cast<DWORD>(keys[i].lParam), steps[i].lParam) << i;
  }
}

// Alt-Tab as the full-screen window sees it: every key a system key until Alt is released,
// and Alt's own release a WM_SYSKEYUP.
TEST_F(KeyMessageTest, AltMakesSystemKeys) {
  Create(WS_POPUP | WS_VISIBLE);
  struct Step {
    int scanCode;
    bool down;
    UINT message;
    WPARAM key;
    bool altBit;
  } steps[] = {
      {0x38, true, WM_SYSKEYDOWN, VK_MENU, true},
      {0x0F, true, WM_SYSKEYDOWN, VK_TAB, true},
      {0x0F, false, WM_SYSKEYUP, VK_TAB, true},
      {0x38, false, WM_SYSKEYUP, VK_MENU, false},
      {0x0F, true, WM_KEYDOWN, VK_TAB, false},
      {0x0F, false, WM_KEYUP, VK_TAB, false},
      {0xB8, true, WM_SYSKEYDOWN, VK_MENU, true},  // right Alt too
      {0xB8, false, WM_SYSKEYUP, VK_MENU, false},
      {0x1D, true, WM_KEYDOWN, VK_CONTROL, false},  // Control with Alt: plain keys
      {0x38, true, WM_KEYDOWN, VK_MENU, false},
      {0x1E, true, WM_KEYDOWN, 'A', false},
  };
  for (const Step& step : steps) platform::headless::QueueKey(step.scanCode, step.down);
  std::vector<MSG> keys = TakeKeys();
  ASSERT_EQ(keys.size(), std::size(steps));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].message, steps[i].message) << i;
    EXPECT_EQ(keys[i].wParam, steps[i].key) << i;
    EXPECT_EQ((keys[i].lParam >> 29) & 1, steps[i].altBit ? 1 : 0) << i;
  }
}

std::vector<int> listenedScanCodes;
int messagesWhenListened = -1;
void RecordInput(const platform::HostEvent& event) {
  listenedScanCodes.push_back(event.scanCode);
  MSG message;
  messagesWhenListened = PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) ? 1 : 0;
}

TEST_F(KeyMessageTest, InputListenersHearKeysBeforeTheirMessagesAndWithoutAWindow) {
  listenedScanCodes.clear();
  platform::AddInputListener(RecordInput);
  platform::headless::QueueKey(0x39, true);
  platform::PumpHostEvents();
  EXPECT_EQ(listenedScanCodes, std::vector<int>{0x39});
  EXPECT_EQ(messagesWhenListened, 0);
  EXPECT_TRUE(TakeKeys().empty());  // no window has the focus: no message

  Create(WS_POPUP | WS_VISIBLE);
  platform::headless::QueueKey(0x39, false);
  std::vector<MSG> keys = TakeKeys();
  EXPECT_EQ(messagesWhenListened, 0);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].message, WM_KEYUP);

  platform::headless::QueueKey(0x300, true);  // no such key: heard, never posted
  EXPECT_TRUE(TakeKeys().empty());
  EXPECT_EQ(listenedScanCodes, (std::vector<int>{0x39, 0x39, 0x300}));
  platform::RemoveInputListener(RecordInput);
}

TEST_F(KeyMessageTest, KeysStopWhileTheProgramHasNoFocus) {
  Create(WS_POPUP | WS_VISIBLE);
  platform::headless::QueueFocus(false);
  platform::headless::QueueKey(0x1E, true);
  EXPECT_TRUE(TakeKeys().empty());
}

TEST_F(KeyMessageTest, QuitAsksTheActiveWindowToClose) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  platform::headless::QueueEvent({platform::HostEvent::Kind::Quit});
  Pump();
  EXPECT_FALSE(IsWindow(window));  // the default procedure closes it
  platform::headless::QueueEvent({platform::HostEvent::Kind::Quit});
  Pump();  // nothing to close: nothing happens
}

}  // namespace
