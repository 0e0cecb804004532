// The Windows-1251 code page (Cyrillic), the ANSI code page of the program's texts: each byte's
// Unicode character.
#pragma once

#include "platform/kernel/Types.h"

namespace platform {

// The Unicode character a byte stands for; 0 for the one byte (0x98) the code page leaves
// undefined. Bytes below 0x80 are ASCII.
char32_t Cp1251ToUnicode(BYTE byte);

}  // namespace platform
