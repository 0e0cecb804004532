// The writers of TempString: appending, the string functions, and the number and text
// conversions.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/core/Strings.h"

namespace {

// 1 + the offset of an address anywhere in the part of TempString that can ever be reserved,
// or 0. Wider than TempOffsetOf, so that a text left beyond TempPosition is still followed
// when a reservation moves the block.
std::int32_t OffsetInTempString(const char* address) {
  if (!TempStringBase || !address || TempCapacity <= 0) return 0;
  auto base = reinterpret_cast<std::uintptr_t>(TempStringBase);
  auto at = reinterpret_cast<std::uintptr_t>(address);
  if (at < base || at - base >= static_cast<std::uintptr_t>(TempCapacity)) return 0;
  return static_cast<std::int32_t>(at - base) + 1;
}

// Length of a text, but no more than `limit`: a text that will be cut is not read past the cut.
std::int32_t BoundedLength(const char* text, std::int32_t limit) {
  std::int32_t length = 0;
  if (text)
    while (length < limit && text[length] != '\0') ++length;
  return length;
}

// Value of a digit in a base up to 16, or -1 for a character that is not one.
int DigitValue(char c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

}  // namespace

void TempAppend(const char* text) {
  // A null text appends nothing but still terminates what is there.
  std::size_t length = text ? std::strlen(text) : 0;
  if (length > static_cast<std::size_t>(INT32_MAX)) return;
  // The text may be part of TempString itself; the reservation can move the block.
  std::int32_t offset = OffsetInTempString(text);
  char* destination = TempReserve(static_cast<std::int32_t>(length), TempPosition);
  if (!destination) return;
  const char* source = offset ? TempAddressAt(offset) : text;
  if (length) std::memmove(destination, source, length);
  destination[length] = '\0';
}

void StrFromInt(std::int32_t value, std::int32_t position) {
  constexpr std::int32_t kRoom = 32;
  char* destination = TempReserve(kRoom, position);
  if (!destination) return;
  std::int32_t written = 0;
  // The magnitude is taken in unsigned arithmetic, where the most negative value has one.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    destination[written++] = '-';
    magnitude = 0u - magnitude;
  }
  // Digits come least significant first; they are written in reading order.
  char digits[16];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) destination[written++] = digits[--count];
  TempGiveBack(kRoom - written);
  destination[written] = '\0';
}

void StrOfSpaces(std::int32_t n, std::int32_t position) {
  if (n < 0) n = 0;
  char* destination = TempReserve(n, position);
  if (!destination) return;
  std::memset(destination, ' ', static_cast<std::size_t>(n));
  destination[n] = '\0';
}

void StrAlignRight(const char* text, std::int32_t width, const char* fill, std::int32_t position) {
  if (width < 0) width = 0;
  std::int32_t length = BoundedLength(text, width);
  std::int32_t padding = width - length;
  char fillCharacter = fill ? fill[0] : ' ';
  // The text may lie in TempString, even where the result goes; the reservation can move the
  // block, so it is held by offset across it.
  std::int32_t offset = OffsetInTempString(text);
  char* destination = TempReserve(width, position);
  if (!destination) return;
  const char* source = offset ? TempAddressAt(offset) : text;
  // Move the text first: it may overlap the padding about to be written.
  if (length) std::memmove(destination + padding, source, static_cast<std::size_t>(length));
  std::memset(destination, fillCharacter, static_cast<std::size_t>(padding));
  destination[width] = '\0';
}

std::int32_t IntFromStr(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-') {
    negative = true;
    ++text;
  } else if (*text == '+') {
    ++text;
  }
  unsigned base = 10;
  if (*text == '$') {
    base = 16;
    ++text;
  } else if (*text == '%') {
    base = 2;
    ++text;
  }
  // 32-bit wrap-around is the defined result for texts too long for the type.
  std::uint32_t value = 0;
  for (int digit = DigitValue(*text, base); digit >= 0; digit = DigitValue(*++text, base))
    value = value * base + static_cast<std::uint32_t>(digit);
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::int32_t FloatToInt(double x) {
  // NaN and values beyond the type give the most negative value, as the processor's
  // truncating conversion does, instead of an undefined conversion.
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
  return static_cast<std::int32_t>(x);
}
