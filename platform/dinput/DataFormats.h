// Which data formats each kind of device can deliver.
#pragma once

#include "platform/dinput/DeviceState.h"

namespace platform::dinput {

// True when the device can fill a state laid out as the format says: for the keyboard, 256
// key objects at offsets 0-255 (c_dfDIKeyboard or the same table built by the program); for
// the mouse, c_dfDIMouse with relative axes.
bool FormatFits(DeviceKind kind, const DIDATAFORMAT& format);

}  // namespace platform::dinput
