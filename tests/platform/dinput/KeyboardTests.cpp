// The keyboard: the 256-byte state from the host's keys, and acquisition lost and regained
// with the focus.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/dinput/InputFixture.h"

namespace dinput_test {
namespace {

using Keyboard = InputTest;

// The scan codes whose state byte is not 0, or the result of a refused read.
std::vector<int> HeldKeys(IDirectInputDevice7A& keyboard, HRESULT* result = nullptr) {
  BYTE keys[256];
  std::fill(std::begin(keys), std::end(keys), BYTE{0x55});
  HRESULT read = keyboard.GetDeviceState(sizeof keys, keys);
  if (result) *result = read;
  std::vector<int> held;
  if (read != DI_OK) return held;
  for (int key = 0; key < 256; ++key) {
    EXPECT_TRUE(keys[key] == 0 || keys[key] == 0x80) << "key " << key;
    if (keys[key]) held.push_back(key);
  }
  return held;
}

TEST_F(Keyboard, StateShowsTheKeysHeldNow) {
  Device keyboard = Acquired(GUID_SysKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
  EXPECT_TRUE(HeldKeys(*keyboard).empty());

  struct Step {
    int scanCode;
    bool down;
    std::vector<int> held;
  } steps[] = {
      {DIK_A, true, {DIK_A}},
      {DIK_UP, true, {DIK_A, DIK_UP}},
      {DIK_A, true, {DIK_A, DIK_UP}},  // the host's repeat
      {DIK_A, false, {DIK_UP}},
      {0xFF, true, {DIK_UP, 0xFF}},
      {-1, true, {DIK_UP, 0xFF}},      // not a scan code: ignored
      {256, true, {DIK_UP, 0xFF}},
      {DIK_UP, false, {0xFF}},
      {0xFF, false, {}},
  };
  for (const Step& step : steps) {
    platform::headless::QueueKey(step.scanCode, step.down);
    Pump();
    EXPECT_EQ(HeldKeys(*keyboard), step.held) << "after key " << step.scanCode << (step.down ? " down" : " up");
  }
}

TEST_F(Keyboard, ReadsCheckTheirArguments) {
  Device keyboard = Create(GUID_SysKeyboard);
  BYTE keys[257] = {};
  ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_NOTACQUIRED);  // never acquired
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  EXPECT_EQ(keyboard->GetDeviceState(257, keys), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->GetDeviceState(16, keys), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->GetDeviceState(256, nullptr), DIERR_INVALIDPARAM);
  DIDEVICEOBJECTDATA event{};
  DWORD count = 1;
  EXPECT_EQ(keyboard->GetDeviceData(sizeof event, &event, &count, 0), DIERR_NOTBUFFERED);
}

// The runtime's ReadKeyboard after a loss: cooperative level, Acquire, then read again.
TEST_F(Keyboard, LosesAcquisitionWithTheFocusAndTakesItBack) {
  Device keyboard = Acquired(GUID_SysKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
  platform::headless::QueueKey(DIK_LEFT, true);
  platform::headless::QueueFocus(false);
  Pump();

  HRESULT read = DI_OK;
  HeldKeys(*keyboard, &read);
  EXPECT_EQ(read, DIERR_INPUTLOST);
  HeldKeys(*keyboard, &read);
  EXPECT_EQ(read, DIERR_INPUTLOST) << "lost stays lost until the program acts";
  EXPECT_EQ(keyboard->SetCooperativeLevel(window_, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY), DI_OK);
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
  EXPECT_EQ(keyboard->Unacquire(), DI_OK);
  HeldKeys(*keyboard, &read);
  EXPECT_EQ(read, DIERR_NOTACQUIRED);

  platform::headless::QueueFocus(true);
  Pump();
  ASSERT_EQ(GetForegroundWindow(), window_);
  EXPECT_EQ(keyboard->Acquire(), DI_OK);
  // The release of Left happened while the host was not telling us; it must not stay down.
  EXPECT_TRUE(HeldKeys(*keyboard, &read).empty());
  EXPECT_EQ(read, DI_OK);
}

TEST_F(Keyboard, BackgroundDeviceKeepsAcquisition) {
  Device keyboard = Acquired(GUID_SysKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
  platform::headless::QueueFocus(false);
  Pump();
  HRESULT read = DIERR_GENERIC;
  HeldKeys(*keyboard, &read);
  EXPECT_EQ(read, DI_OK);
}

// Focus moving to another window of the program also takes a foreground device's input.
TEST_F(Keyboard, ForegroundMovingToAnotherWindowLosesIt) {
  Device keyboard = Acquired(GUID_SysKeyboard);
  HWND other = CreateWindowExA(0, "InputTestWindow", "other", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(other, SW_SHOW);
  ASSERT_EQ(GetForegroundWindow(), other);
  HRESULT read = DI_OK;
  HeldKeys(*keyboard, &read);
  EXPECT_EQ(read, DIERR_INPUTLOST);
}

TEST_F(Keyboard, BufferedKeysCarryScanCodeAndState) {
  Device keyboard = Acquired(GUID_SysKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, 8);
  platform::headless::QueueKey(DIK_SPACE, true);
  platform::headless::QueueKey(DIK_SPACE, true);  // repeat: no event
  platform::headless::QueueKey(DIK_ESCAPE, true);
  platform::headless::QueueKey(DIK_SPACE, false);
  Pump();
  DIDEVICEOBJECTDATA events[8] = {};
  DWORD count = 8;
  ASSERT_EQ(keyboard->GetDeviceData(sizeof events[0], events, &count, 0), DI_OK);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(events[0].dwOfs, DIK_SPACE);
  EXPECT_EQ(events[0].dwData, 0x80u);
  EXPECT_EQ(events[1].dwOfs, DIK_ESCAPE);
  EXPECT_EQ(events[1].dwData, 0x80u);
  EXPECT_EQ(events[2].dwOfs, DIK_SPACE);
  EXPECT_EQ(events[2].dwData, 0u);
}

}  // namespace
}  // namespace dinput_test
