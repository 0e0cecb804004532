// The mouse: a pointer position of the library's own in display pixels, moved by the device's
// relative motion and kept inside the display, and the state of three buttons.
#pragma once

#include <cstdint>

// Makes the mouse device, after InitKeyboardInput. 1 or 0.
std::int32_t InitMouseInput();
// Once per frame, after ReadKeyboard: takes the buffered events, moves and clamps the pointer
// and sets the buttons. 1 when fresh motion was read; 0 while the display is inactive, just
// after it came back, or when events were lost.
std::int32_t ReadMouse();
// Sets the pointer position as given, unclamped until the next successful read.
void PlaceMouse(std::int32_t x, std::int32_t y);
// The pointer position of the last read or PlaceMouse.
std::int32_t MousePosX();
std::int32_t MousePosY();
// 1 when button n (1 left, 2 right, 3 middle) was down at the last read, else 0.
std::int32_t MouseButtonDown(std::int32_t n);
// Hands the pointer back to the system: a windowed display's cursor freed and shown, the device
// no longer acquired. ReadMouse calls it while the display is inactive.
void UncaptureMouse();
// Drops the device's acquisition, if there is a device; the display calls it on deactivation.
void UnacquireMouseDevice();
// End routine: frees the cursor and releases the device and the shared interface's user.
void EndMouseInput();
