// TempString: the one growing scratch buffer on StringHeap in which string expressions are
// built, its reservations and offsets, and StartStrings, which makes it.
#include <cstdint>

#include "runtime/core/Heaps.h"
#include "runtime/core/Strings.h"

char* TempStringBase = nullptr;
std::int32_t TempPosition = 0;
std::int32_t TempCapacity = 0;

namespace {

// Growth beyond the need, so that the block is reallocated only a handful of times in a run.
constexpr std::int64_t kGrowthStep = 16384;
// Bytes of the block beyond TempCapacity once it has grown.
constexpr std::int64_t kSpareBytes = 5;

// The real size of the block, so that addresses made from offsets stay inside it.
std::int64_t blockSize = 0;

}  // namespace

void StartStrings() {
  StringHeap = HeapCreate(HEAP_NO_SERIALIZE, 4096, 0);
  TempPosition = 0;
  TempCapacity = 16;
  TempStringBase = static_cast<char*>(HeapAlloc(StringHeap, HEAP_NO_SERIALIZE, 16));
  blockSize = TempStringBase ? 16 : 0;
}

char* TempReserve(std::int32_t length, std::int32_t position) {
  if (length < 0 || position < 0) return nullptr;
  // Callers pass the current TempPosition; should one pass a later position, the room is
  // still measured from the end of what will be written.
  std::int64_t need = std::int64_t{position > TempPosition ? position : TempPosition} + length;
  if (need >= std::int64_t{TempCapacity} - 4) {
    std::int64_t capacity = need + kGrowthStep;
    if (capacity + kSpareBytes > INT32_MAX) return nullptr;
    auto* grown = static_cast<char*>(HeapReAlloc(StringHeap, HEAP_NO_SERIALIZE, TempStringBase,
                                                 static_cast<SIZE_T>(capacity + kSpareBytes)));
    // A failed growth leaves the old block, and everything built in it, as it was.
    if (!grown) return nullptr;
    TempStringBase = grown;
    TempCapacity = static_cast<std::int32_t>(capacity);
    blockSize = capacity + kSpareBytes;
  }
  TempPosition = position + length;
  return TempStringBase + position;
}

void TempGiveBack(std::int32_t n) {
  // Never give back more than is in use, nor take more than was reserved.
  if (n < 0) return;
  TempPosition = n >= TempPosition ? 0 : TempPosition - n;
}

std::int32_t TempOffsetOf(const char* address) {
  if (!TempStringBase || !address || TempPosition < 0) return 0;
  auto base = reinterpret_cast<std::uintptr_t>(TempStringBase);
  auto at = reinterpret_cast<std::uintptr_t>(address);
  if (at < base || at - base > static_cast<std::uintptr_t>(TempPosition)) return 0;
  return static_cast<std::int32_t>(at - base) + 1;
}

char* TempAddressAt(std::int32_t offset) {
  if (!TempStringBase || offset < 1 || offset > blockSize) return nullptr;
  return TempStringBase + (offset - 1);
}
