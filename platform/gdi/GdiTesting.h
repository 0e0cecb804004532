// Test controls of the gdi service.
#pragma once

namespace platform {

// Makes the system font come from another file (null: the usual one) from the next text
// operation on, dropping the glyphs made so far; a file that cannot be opened makes text fail.
void UseSystemFontFile(const char* path);

}  // namespace platform
