// Fuzz target: IntFromStr on any text, with properties any correct reading has: what follows
// the number does not change it, leading blanks do not, and the runtime's own decimal,
// hexadecimal and binary texts of the result read back as the result.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/core/Strings.h"

namespace {

void Expect(bool holds) {
  if (!holds) std::abort();
}

std::string InBase(std::uint32_t value, unsigned base) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[value % base]);
    value /= base;
  } while (value != 0);
  return digits;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::StartProgram();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exactly sized, terminated copy: the reader must stop at the terminator.
  const std::unique_ptr<char[]> block(new char[size + 1]);
  if (size > 0) std::memcpy(block.get(), data, size);
  block[size] = 0;
  const char* text = block.get();
  const std::int32_t value = IntFromStr(text);

  const std::string whole(text);
  // 'g' is a digit in no base the reader knows.
  Expect(IntFromStr((whole + "g").c_str()) == value);
  Expect(IntFromStr((" \t" + whole).c_str()) == value);

  TempPosition = 0;
  StrFromInt(value, 0);
  Expect(IntFromStr(TempStringBase) == value);
  TempPosition = 0;
  const auto bits = static_cast<std::uint32_t>(value);
  Expect(IntFromStr(("$" + InBase(bits, 16)).c_str()) == value);
  Expect(IntFromStr(("%" + InBase(bits, 2)).c_str()) == value);
  Expect(IntFromStr(("-" + std::to_string(0u - bits)).c_str()) == value);
  return 0;
}
