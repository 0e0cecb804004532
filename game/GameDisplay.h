// Opening and closing the game's display: exclusive full screen, or a display stretched over a
// borderless window as large as the desktop.
#pragma once

#include <cstdint>

// Opens the display (windowed 0: full screen 1024 × 768 × 32), sets the frame limit and puts
// the mouse in the middle. In the windowed mode a desktop below 32 bits per pixel is refused
// with a message box and the program ends.
void SetUpDisplay(const char* title, std::int32_t frameLimit, std::int32_t windowed);
// Closes the display, and the window of the windowed mode.
void CloseGameDisplay();
