// The feed from the host to the input devices: held keys and buttons are kept whatever the
// devices do; motion and events go only to the devices acquired now.
#include "platform/dinput/HostFeed.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/kernel/Time.h"
#include "platform/user/Listeners.h"

namespace platform::dinput {
namespace {

std::array<bool, 256> heldKeys{};
std::array<bool, 4> heldButtons{};
DWORD lastSequence = 0;

// Never destroyed: a device released by a static destructor at exit still finds it.
std::vector<DeviceState*>& Devices() {
  static auto* devices = new std::vector<DeviceState*>;
  return *devices;
}

constexpr DWORD ButtonData(bool down) { return down ? 0x80 : 0; }

// Every change one host event makes is stamped with the same sequence number, so a program
// can tell the X and Y of one motion from two motions.
struct Stamp {
  DWORD time;
  DWORD sequence;
};

Stamp NextStamp() { return {GetTickCount(), ++lastSequence}; }

template <typename Action>
void ForEachCollecting(DeviceKind kind, Action action) {
  for (DeviceState* device : Devices())
    if (device->kind == kind && device->acquisition == Acquisition::Acquired) action(*device);
}

void OnKey(int scanCode, bool down) {
  if (scanCode < 0 || scanCode >= static_cast<int>(heldKeys.size())) return;
  // The host repeats a held key; the device reports changes only.
  if (heldKeys[scanCode] == down) return;
  heldKeys[scanCode] = down;
  Stamp stamp = NextStamp();
  ForEachCollecting(DeviceKind::Keyboard, [&](DeviceState& device) {
    device.Record(static_cast<DWORD>(scanCode), ButtonData(down), stamp.time, stamp.sequence);
  });
}

// Motion counts are relative: summed for GetDeviceState and one event per moved axis.
void OnMotion(const int (&delta)[3]) {
  static constexpr DWORD kAxisOffsets[3] = {DIMOFS_X, DIMOFS_Y, DIMOFS_Z};
  Stamp stamp = NextStamp();
  ForEachCollecting(DeviceKind::Mouse, [&](DeviceState& device) {
    for (int axis = 0; axis < 3; ++axis) {
      if (delta[axis] == 0) continue;
      DWORD data = static_cast<DWORD>(delta[axis]);
      device.motion[axis] += data;
      device.Record(kAxisOffsets[axis], data, stamp.time, stamp.sequence);
    }
  });
}

void OnButton(int button, bool down) {
  if (button < 0 || button >= static_cast<int>(heldButtons.size())) return;
  if (heldButtons[button] == down) return;
  heldButtons[button] = down;
  Stamp stamp = NextStamp();
  ForEachCollecting(DeviceKind::Mouse, [&](DeviceState& device) {
    device.Record(DIMOFS_BUTTON0 + static_cast<DWORD>(button), ButtonData(down), stamp.time,
                  stamp.sequence);
  });
}

void OnInput(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::KeyDown:
      OnKey(event.scanCode, true);
      break;
    case HostEvent::Kind::KeyUp:
      OnKey(event.scanCode, false);
      break;
    case HostEvent::Kind::MouseMotion:
      OnMotion({event.dx, event.dy, 0});
      break;
    case HostEvent::Kind::MouseWheel:
      OnMotion({0, 0, event.dz});
      break;
    case HostEvent::Kind::MouseButton:
      OnButton(event.button, event.down);
      break;
    default:
      break;
  }
}

void OnFocus(HWND newForeground, HWND /*oldForeground*/) {
  // Once the program has no foreground window the host stops reporting keys and buttons, so
  // their releases would never arrive.
  if (!newForeground) {
    heldKeys.fill(false);
    heldButtons.fill(false);
  }
  for (DeviceState* device : Devices()) {
    if (device->acquisition == Acquisition::Acquired &&
        (device->cooperativeFlags & DISCL_FOREGROUND) && device->window != newForeground)
      device->acquisition = Acquisition::Lost;
  }
}

}  // namespace

void ListenToHost() {
  AddFocusListener(OnFocus);
  AddInputListener(OnInput);
}

void Attach(DeviceState* device) { Devices().push_back(device); }

void Detach(DeviceState* device) { std::erase(Devices(), device); }

BYTE HeldKeyByte(int scanCode) {
  if (scanCode < 0 || scanCode >= static_cast<int>(heldKeys.size())) return 0;
  return heldKeys[scanCode] ? 0x80 : 0;
}

BYTE HeldButtonByte(int button) {
  if (button < 0 || button >= static_cast<int>(heldButtons.size())) return 0;
  return heldButtons[button] ? 0x80 : 0;
}

}  // namespace platform::dinput
