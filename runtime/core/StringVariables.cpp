// String variables: texts each held in a private block of length + 5 bytes on StringHeap.
#include <cstdint>
#include <cstring>

#include "runtime/core/Heaps.h"
#include "runtime/core/Strings.h"

namespace {

// A block holds the text, its terminator and four spare bytes.
SIZE_T BlockSizeFor(std::size_t length) { return length + 5; }

// Copies `length` bytes of text and terminates them.
void CopyText(char* destination, const char* text, std::size_t length) {
  if (length) std::memcpy(destination, text, length);
  destination[length] = '\0';
}

// True when `text` points into the text held by `block` (its terminator included).
bool LiesInBlock(const char* text, const char* block) {
  auto start = reinterpret_cast<std::uintptr_t>(block);
  auto at = reinterpret_cast<std::uintptr_t>(text);
  return at >= start && at - start <= std::strlen(block);
}

// Gives the variable `length` bytes of text from `text`, which must not lie in its own block.
// On a heap failure the variable keeps what it held.
void StoreText(StringVariable* variable, const char* text, std::size_t length) {
  void* block = *variable ? HeapReAlloc(StringHeap, HEAP_NO_SERIALIZE, *variable, BlockSizeFor(length))
                          : HeapAlloc(StringHeap, HEAP_NO_SERIALIZE, BlockSizeFor(length));
  if (!block) return;
  *variable = static_cast<char*>(block);
  CopyText(*variable, text, length);
}

}  // namespace

void StrCopyNew(StringVariable* variable, const char* text) {
  if (!variable || !text) return;
  std::size_t length = std::strlen(text);
  auto* block = static_cast<char*>(HeapAlloc(StringHeap, HEAP_NO_SERIALIZE, BlockSizeFor(length)));
  if (!block) return;
  CopyText(block, text, length);
  *variable = block;
}

void StrAssign(StringVariable* variable, const char* text) {
  if (!variable) return;
  if (!text) {
    StrFree(*variable);
    *variable = nullptr;
    return;
  }
  std::size_t length = std::strlen(text);
  if (*variable && LiesInBlock(text, *variable)) {
    // Assigning a variable a tail of its own text: a reallocation could move or cut the text
    // before it is copied, so move it to the front first; the block then only shrinks.
    std::memmove(*variable, text, length);
    (*variable)[length] = '\0';
    if (void* shrunk = HeapReAlloc(StringHeap, HEAP_NO_SERIALIZE, *variable, BlockSizeFor(length)))
      *variable = static_cast<char*>(shrunk);
    return;
  }
  StoreText(variable, text, length);
}

std::int32_t StrAssignFromTemp(StringVariable* variable, std::int32_t start) {
  // Only a start inside the used part of TempString names an expression.
  if (!variable || !TempStringBase || start < 0 || start > TempPosition) return start;
  StoreText(variable, TempStringBase + start, static_cast<std::size_t>(TempPosition - start));
  // The expression is dropped even when the variable could not take it.
  TempPosition = start;
  return start;
}

void StrFree(StringVariable value) {
  if (value) HeapFree(StringHeap, HEAP_NO_SERIALIZE, value);
}

int StrEqual(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0 ? 1 : 0; }
