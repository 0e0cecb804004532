// The feed from the host to the input devices: the keys and mouse buttons held now, the
// devices alive, and the listeners through which the message pump reaches them.
#pragma once

#include "platform/dinput/DeviceState.h"

namespace platform::dinput {

// Registers the focus and input listeners; repeated calls have no further effect.
void ListenToHost();
// Devices receive input from their Attach until their Detach.
void Attach(DeviceState* device);
void Detach(DeviceState* device);
// 0x80 when the key with this scan code is held, else 0.
BYTE HeldKeyByte(int scanCode);
// 0x80 when mouse button 0-3 is held, else 0.
BYTE HeldButtonByte(int button);

}  // namespace platform::dinput
