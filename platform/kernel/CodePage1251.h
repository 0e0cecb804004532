// The Windows-1251 code page (Cyrillic), the ANSI code page of the program's texts: each byte's
// Unicode character, and whole texts in UTF-8.
#pragma once

#include <string>

#include "platform/kernel/Types.h"

namespace platform {

// The Unicode character a byte stands for; 0 for the one byte (0x98) the code page leaves
// undefined. Bytes below 0x80 are ASCII.
char32_t Cp1251ToUnicode(BYTE byte);

// A zero-terminated Windows-1251 text in UTF-8, for hosts that take Unicode; empty for null.
// The undefined byte becomes U+FFFD, the replacement character, so the result is always valid.
std::string Cp1251ToUtf8(const char* text);

}  // namespace platform
