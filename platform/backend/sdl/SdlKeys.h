// The host's keys in the keyboard device's terms: SDL's positional scancodes turned into the
// classic keyboard scan codes (the DIK_ values).
#pragma once

#include <SDL_scancode.h>

namespace platform::sdl {

// The classic scan code of the key at this position on the keyboard, whatever its layout;
// 0 for a key that has none.
int ScanCodeOfKey(SDL_Scancode key);

}  // namespace platform::sdl
