// Setting up, reading and ending the keyboard device.
#include "runtime/input/Keyboard.h"

#include <cstring>

#include "runtime/core/Heaps.h"
#include "runtime/display/DisplayState.h"
#include "runtime/input/DirectInputShared.h"
#include "runtime/input/KeyboardState.h"

KeyboardState Keyboard{};

namespace {

// Windows key left to the system; only the foreground window's keyboard, shared with others.
constexpr DWORD kKeyboardCooperation = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY;

// Fills the data format: key i at offset i, as an optional button of instance i. The table is
// taken from MainHeap the first time and reused by any later start, so a start that fails
// further on leaves nothing behind.
bool BuildKeyboardFormat() {
  if (!Keyboard.objects) {
    Keyboard.objects = static_cast<DIOBJECTDATAFORMAT*>(HeapAlloc(MainHeap, 0, sizeof(DIOBJECTDATAFORMAT) * kKeyCount));
    if (!Keyboard.objects) return false;
  }
  for (DWORD key = 0; key < kKeyCount; ++key)
    Keyboard.objects[key] = {&GUID_Key, key, DIDFT_OPTIONAL | DIDFT_BUTTON | DIDFT_MAKEINSTANCE(key), 0};
  Keyboard.dataFormat = {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, kKeyCount, kKeyCount,
                         Keyboard.objects};
  return true;
}

void ReleaseDevice() {
  Keyboard.device->Release();
  Keyboard.device = nullptr;
}

}  // namespace

std::intptr_t InitKeyboardInput() {
  IDirectInput7A* input = OpenDirectInput();
  Keyboard.started = 1;
  if (!input) return 0;
  if (Keyboard.readiness != kKeyboardAbsent) return reinterpret_cast<std::intptr_t>(input);
  if (!BuildKeyboardFormat()) return 0;

  void* made = nullptr;
  if (input->CreateDeviceEx(GUID_SysKeyboard, IID_IDirectInputDevice7A, &made, nullptr) < 0 || !made) return 0;
  Keyboard.device = static_cast<IDirectInputDevice7A*>(made);
  // A device without its format is of no use; keeping it would leak it at the next start.
  if (Keyboard.device->SetDataFormat(&Keyboard.dataFormat) < 0) {
    ReleaseDevice();
    return 0;
  }
  Keyboard.readiness = kKeyboardFormatted;
  return 1;
}

std::int32_t ReadKeyboard() {
  if (!Keyboard.device) return 0;
  if (Keyboard.readiness == kKeyboardFormatted) {
    // Either call may fail while the window is in the background; the read below then fails
    // too and the next read tries again.
    Keyboard.device->SetCooperativeLevel(Display.screenWindow, kKeyboardCooperation);
    Keyboard.device->Acquire();
    Keyboard.readiness = kKeyboardAcquired;
  }
  if (Keyboard.device->GetDeviceState(kKeyCount, Keyboard.keys) < 0) {
    Keyboard.readiness = kKeyboardFormatted;
    return 0;
  }
  return 1;
}

void EndKeyboardInput() {
  if (!Keyboard.started) return;
  // Back to the state of a library never started (the object table apart), so that a second
  // end does nothing and a later start makes a new device instead of trusting a released one.
  Keyboard.started = 0;
  if (Keyboard.device) {
    Keyboard.device->Unacquire();
    ReleaseDevice();
  }
  Keyboard.readiness = kKeyboardAbsent;
  std::memset(Keyboard.keys, 0, sizeof Keyboard.keys);
  std::memset(Keyboard.releaseLatches, 0, sizeof Keyboard.releaseLatches);
  CloseDirectInput();
}
