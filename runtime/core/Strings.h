// Texts: the shared TempString scratch buffer in which expressions are built, string variables
// on StringHeap, and the number and text conversions.
//
// A string function writes its result into TempString at the position it is given (callers
// pass the current TempPosition), moves TempPosition to the end of the result and writes a
// terminator after it without counting it.
#pragma once

#include <cstdint>

// The TempString block on StringHeap. Reservations can move it: keep positions, not addresses,
// across anything that may reserve more.
extern char* TempStringBase;
// Bytes in use; the next piece is written here.
extern std::int32_t TempPosition;
// Growth bookkeeping: the block holds TempCapacity + 5 bytes once it has grown.
extern std::int32_t TempCapacity;

// A string variable: null for the empty text, else a block of length + 5 bytes it owns.
using StringVariable = char*;

// Start routine: creates StringHeap and a 16-byte TempString.
void StartStrings();

// Makes room for `length` bytes at `position` and returns their address; TempPosition becomes
// position + length. Null (TempString unchanged) when the heap cannot grow the block.
char* TempReserve(std::int32_t length, std::int32_t position);
// Gives back the last n bytes of TempString.
void TempGiveBack(std::int32_t n);
// Appends a text with its terminator, which is not counted; a null text only terminates.
void TempAppend(const char* text);
// 1 + the offset of an address inside the used part of TempString, or 0 for any other address.
std::int32_t TempOffsetOf(const char* address);
// The address of an offset from TempOffsetOf.
char* TempAddressAt(std::int32_t offset);

// Gives a still-null variable its own copy of a text; a null text leaves it as it is.
void StrCopyNew(StringVariable* variable, const char* text);
// Replaces the variable's text; a null text frees the block and leaves the variable null.
void StrAssign(StringVariable* variable, const char* text);
// Stores TempString from `start` to TempPosition in the variable and drops it from TempString.
std::int32_t StrAssignFromTemp(StringVariable* variable, std::int32_t start);
// Frees a variable's block (a null value is accepted).
void StrFree(StringVariable value);
// 1 when the texts are equal byte for byte; a null text counts as empty.
int StrEqual(const char* a, const char* b);

// Decimal text of a signed 32-bit value.
void StrFromInt(std::int32_t value, std::int32_t position);
// n blanks; a negative n counts as 0.
void StrOfSpaces(std::int32_t n, std::int32_t position);
// The text right-aligned in exactly `width` characters, padded with the first character of
// `fill` (a blank for a null fill) and cut to its first `width` characters when longer.
void StrAlignRight(const char* text, std::int32_t width, const char* fill, std::int32_t position);
// A signed 32-bit value from decimal, "$" hexadecimal or "%" binary text; wraps, never fails.
std::int32_t IntFromStr(const char* text);
// The integer part of x, truncated toward zero.
std::int32_t FloatToInt(double x);
