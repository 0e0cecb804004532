// The message box: a modal box for every window of the calling thread, not only its owner.
#pragma once

#include <cstdint>

// Start routine: prepares the common controls and COM for the rest of the runtime.
void StartMessageBox();
// Shows a box with the title and text (Windows-1251 bytes) and the MessageBoxA flags (0: an
// OK button, no icon); returns the identifier of the button that closed it, 0 when no box
// could be shown.
std::int32_t ShowMessage(const char* title, const char* text, std::uint32_t flags = 0);
